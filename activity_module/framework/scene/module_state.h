#pragma once
// ModuleState: the state that the module's parts share, in one object instead of loose globals. It is
// constant-initialised (constinit), so it is valid before any static initialiser of the module runs.
// Each field says who writes it; everyone else only reads it.
#include <array>
#include <cstdint>

#include "wire/edict.h"

class GameScene;

// The demonstration scene's stage of the module's run (demo::Stage).
enum class DemoStage : std::int32_t { kStartSplash = 0, kEndSplash = 1, kQuitting = 2 };

// Where the arcade hub's introduction stands (arcade_hub::IntroStage).
enum class HubIntroStage : std::int32_t { kNothingShown = 0, kStory = 1, kHub = 2 };

// The arcade hub's state across its scene objects and visits: where the intro stands, whether the story
// pages are up, the visit count, the sequence number of the delayed greeting, and which doors' long
// speeches were said.
struct ArcadeHubState {
    static constexpr int kDoors = 6;
    HubIntroStage introStage = HubIntroStage::kNothingShown;
    bool storyPagesShown = false;
    std::int32_t visitCount = 0;
    std::int32_t delayHiSequence = 0;
    std::array<bool, kDoors> doorSpeechSaid{};
};

struct ModuleState {
    // ---- Written by the shell's start-up -------------------------------------------------------------
    // The port that the record-manager start returned, and the student's root record it gave (0 = no
    // records).
    NameAtom recordManagerPort = 0;
    std::uint32_t studentRootRecord = 0;
    // The port that the content-manager start returned, and the handle it gave (0 = no content manager).
    NameAtom contentPort = 0;
    std::uint32_t contentHandle = 0;

    // The student's folder in the host's file area, from the init record: the product folder and the
    // student's folder inside it (their names; 0 until the init message came), and whether records are
    // written to files at all (WRITETOFILE).
    NameAtom studentProduct = 0;
    NameAtom studentFolder = 0;
    bool writeToFile = true;

    // ---- Written by the main scene -------------------------------------------------------------------
    // Host time stamps of the last accepted click (30035) and button press (30036).
    std::int32_t lastClickTime = 0;
    std::int32_t lastPressTime = 0;
    // Set right after the level dialog restarted a game with a new level; cleared by every scene switch;
    // read and cleared by the game scenes.
    bool levelChanged = false;
    // The main scene's current scene; null while none is current.
    GameScene* currentScene = nullptr;

    // ---- Written by the game-scene base and the framework services ----------------------------------
    // The most recently constructed game scene, through which the talk and cursor services act; null
    // once that scene has been destroyed.
    GameScene* activeGameScene = nullptr;
    // Last pointer position from a 30019.
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    // The sound matrix: whether it runs (cleared by every GameScene constructor), the sprite it plays
    // its effects on, the entries of AnimFrames in use, and the shortest pause and the range of pauses
    // between two entries, in ms.
    bool soundMatrixOn = false;
    NameAtom soundMatrixSprite = 0;
    std::int32_t soundMatrixCount = 0;
    std::int32_t soundMatrixMin = 0;
    std::int32_t soundMatrixRange = 0;
    // The fidget: its sprite, whether it runs, and the Music clips it uses (1 to 4).
    NameAtom fidgetSprite = 0;
    bool fidgeting = false;
    std::int32_t fidgetCount = 3;

    // ---- Written by the framework's own scenes, kept across their scene objects ---------------------
    // The demonstration scene's stage (start splash at load).
    DemoStage demoStage = DemoStage::kStartSplash;
    // The arcade hub's intro, visits and door speeches.
    ArcadeHubState arcadeHub;
    // The credits count their starts, so that a page message of an earlier run is known.
    std::int32_t creditsRun = 0;

    // ---- Written by the sequence layers' setter ------------------------------------------------------
    // Whether choosers marked TALKING may choose a sequence.
    bool talkAllowed = true;
};

// The module's one state.
extern constinit ModuleState TheModule;

// The scene the main scene shows now; null while none is current.
inline GameScene* CurrentScene() {
    return TheModule.currentScene;
}
