#pragma once
// The demonstration scene ScXsDemo, where the module starts. Its first visit shows the start splash with
// music; a click or the space bar (or the end of the music) leads into the Gnat race. When the race
// hands back to a new ScXsDemo, the end splash shows with its music in a slow loop, and the next click
// or space bar quits the module. The stage outlives the scene objects.
//
// The intro scene ScIntroMovie plays the introduction video and then goes to the arcade hub, once: a
// video that cannot play, its end, a key and a click all lead on, and only the first of them acts.
#include <cstdint>

#include "framework/scene/game_scene.h"
#include "framework/scene/module_state.h"

namespace demo {

using Stage = DemoStage;

// The stage of the module's run (start splash at load), kept in TheModule.
Stage CurrentStage();
void SetStage(Stage stage);

}  // namespace demo

class ScXsDemo final : public GameScene {
  public:
    ScXsDemo();
    bool OnMessage(EDict* msg) override;
    // From the splash on: to the Gnat race after the start splash, to the quit after the end splash.
    void Advance();

    bool splashShown() const { return splashShown_; }
    bool clickAllowed() const { return clickAllowed_; }

  private:
    void OnStart();
    void OnMusicDone(NameAtom fx);

    bool splashShown_ = false;
    bool clickAllowed_ = false;
};

class ScIntroMovie final : public GameScene {
  public:
    ScIntroMovie();
    bool OnMessage(EDict* msg) override;

    bool playing() const { return playing_; }
    bool gone() const { return gone_; }

  private:
    // The video is removed and the arcade hub comes; only the first call acts.
    void GoOn();

    NameAtom video_;
    bool playing_ = false;
    bool clickAllowed_ = false;
    bool gone_ = false;
};

// The message that lets a splash or the video be clicked away.
extern const NameAtom msgAllowClick;
