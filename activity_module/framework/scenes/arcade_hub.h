#pragma once
// ScUsMain, the arcade hub: six doors into the arcade games and the personal space, a guide who speaks
// about the door under the pointer once it rests there, idle animations, the back story of the first
// visit after the module starts, a quit dialog, and a pixel dissolve for a final page. Choosing a door
// starts its game 1200 ms after the guide's "Go"; the personal-space door leaves the hub with nothing
// pending and opens the personal space when the hub's scene has ended.
#include <array>
#include <cstdint>
#include <memory>

#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/credits.h"

class ScUsMain final : public GameScene {
  public:
    static constexpr int kDoors = 6;
    static constexpr int kPersonalSpaceDoor = 4;
    static constexpr int kIdleSprites = 8;
    // The dissolve's grid of 5 x 5 cells over the final page.
    static constexpr std::int32_t kDissolveRows = 96;
    static constexpr std::int32_t kDissolveColumns = 128;
    static constexpr std::int32_t kDissolveCells = kDissolveRows * kDissolveColumns;
    // Cells drawn per draw request.
    static constexpr std::int32_t kCellsPerDraw = 560;

    ScUsMain();
    bool OnMessage(EDict* msg) override;

    // The story pages (storyPages) or the hub itself; `direct` starts the pages without their dissolve.
    void ShowPage(bool storyPages, bool direct);
    // The final page's dissolve: the cells in a shuffled order and the final page loaded. Each draw request
    // (30072) then draws the next cells until all are drawn, and msgDizDone follows.
    void SetUpDissolve();
    void DrawDissolve(EDict* msg);

    bool goingToScene() const { return goingToScene_; }
    bool quitDialogOpen() const { return quitDialogOpen_; }
    bool backStoryShowing() const { return backStoryShowing_; }
    std::int32_t speechDoor() const { return speechDoor_; }
    std::int32_t dissolveCount() const { return dissolveCount_; }
    std::int32_t dissolveNext() const { return dissolveNext_; }
    std::int32_t dissolveCell(std::int32_t i) const { return dissolveCells_[static_cast<std::size_t>(i)]; }
    const Credits& credits() const { return *credits_; }

  private:
    void OnStart();
    void OnSpace();
    void OnRollOver(const EDict* msg);
    void OnSoundDone(NameAtom sprite, NameAtom fx);
    void OnClick(NameAtom sprite);
    void OnSceneEnd();
    void OnFidget();
    void OnGoToScene(NameAtom matte);
    void OnDelayHi(const EDict* msg);
    void SayDoorSpeech(int door);
    void CloseBackStory();
    void OpenQuitDialog();
    void CloseQuitDialog();
    void Quit();

    NameAtom guideAnim_;
    NameAtom guideVoice_;
    std::int32_t speechDoor_ = -1;
    std::int32_t pointedDoor_ = -1;
    std::int32_t hiliteDoor_ = -1;
    bool goingToScene_ = false;
    bool quitDialogOpen_ = false;
    NameAtom backStory_;
    NameAtom backStoryBackground_;
    NameAtom storyPage1_;
    NameAtom storyPage2_;
    bool backStoryShowing_ = false;
    NameAtom finalPage_;
    std::array<std::int32_t, kDissolveCells> dissolveCells_{};
    std::int32_t dissolveCount_ = 0;
    std::int32_t dissolveNext_ = 0;
    // The hub's credits, which its quit dialog starts.
    std::unique_ptr<Credits> credits_;
};

namespace arcade_hub {

using IntroStage = HubIntroStage;

// The module-wide state of the hub, kept across visits in TheModule (ArcadeHubState): where the intro
// stands, whether the story pages are up, the visit count, and which doors' long speeches were said.
IntroStage CurrentIntroStage();
std::int32_t VisitCount();
bool DoorSpeechSaid(int door);
// Back to the state at load (the tests start each case there).
void ResetHubState();

// The scene class that opens the personal-space hub once its scene is loaded.
inline const NameAtom& PersonalSpaceHub = scene_names::PersonalSpaceHub;

}  // namespace arcade_hub

extern const NameAtom msgGoToScene;
extern const NameAtom msgDelayHi;
extern const NameAtom msgDizDone;
