#pragma once
// MainScene: the one top-level object behind the host scene port pScene. Every input and scene event
// that reaches PM_Scene goes through its dispatcher, which drops double clicks and presses, lets the
// toolbar's buttons act, gives an open help page and an open level dialog their look at the message,
// holds back keys while the game is paused, and passes the rest to the current game scene. It also owns
// scene switching: whoever changes the scene makes the new GameScene and hands it to SwitchScene. The
// module finds the scene it shows through CurrentScene(), which it keeps up to date.
#include <cstdint>
#include <memory>

#include "framework/scene/game_scene.h"
#include "wire/edict.h"

class MainScene {
  public:
    // Sets the global SceneClient's own port to `port`.
    explicit MainScene(NameAtom port);
    // Releases the score client's current problem, then deletes the current and any pending scene.
    ~MainScene();
    MainScene(const MainScene&) = delete;
    MainScene& operator=(const MainScene&) = delete;

    // The dispatcher: false when a click or press is dropped by the 200 ms rule, true otherwise.
    bool OnMessage(EDict* msg);
    // Takes the scene and makes it current: at once when no scene is current, else after the current
    // scene has ended (30041). A scene still pending is deleted when a later one replaces it.
    void SwitchScene(std::unique_ptr<GameScene> scene);
    // The current scene's name; 0 while no scene is current.
    NameAtom GetCurrentSceneName() const;

    NameAtom Port() const { return port_; }
    GameScene* Current() const { return current_.get(); }
    GameScene* Pending() const { return pending_.get(); }
    bool ScrollingEnabled() const { return scrollingEnabled_; }
    void SetScrollingEnabled(bool enabled) { scrollingEnabled_ = enabled; }
    // Deletes a scene still waiting to become current (the arcade hub leaves with nothing pending when
    // it opens the personal space).
    void DropPending() { pending_.reset(); }
    // The arcade hub's request to open the personal space at its next chance.
    std::uint32_t OpenPersonalSpace() const { return openPersonalSpace_; }
    void SetOpenPersonalSpace(std::uint32_t flag) { openPersonalSpace_ = flag; }

  private:
    // Makes `scene` current and keeps CurrentScene() (module_state.h) up to date.
    void SetCurrent(std::unique_ptr<GameScene> scene);
    void OnSceneStarted();
    void OnSceneEnded(EDict* msg);
    bool OnClick(EDict* msg);
    bool OnPress(const EDict* msg);
    void OnRollOver(const EDict* msg);
    void OnToolbarClick(NameAtom button);
    void OpenSkillsChart(NameAtom button);
    // The common tail: help page, level dialog, then the current scene.
    void PassOn(EDict* msg);

    NameAtom port_;
    bool scrollingEnabled_ = true;
    std::unique_ptr<GameScene> current_;
    std::unique_ptr<GameScene> pending_;
    std::uint32_t openPersonalSpace_ = 0;
};

// The one main scene: made at start-up, deleted at shutdown; null before and after.
extern std::unique_ptr<MainScene> TheMainScene;

// Makes a new object of the scene's class (scene_classes.h) and hands it to the main scene's SwitchScene;
// false, and nothing changes, when there is no main scene or no class for the scene.
bool SwitchToScene(NameAtom scene);
