#pragma once
// Test support for the main scene and the game-scene base: a game scene that logs what reaches it, a
// toolbar and a score client that record what the framework asks of them, and a fixture that plays the
// host's part of loading and unloading scenes.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/scene/framework_links.h"
#include "framework/scene/game_scene.h"
#include "framework/scene_client/scene_client.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/module_entry.h"
#include "wire/edict.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/request_text.h"
#include "vellum/ferrule/ferrule_host.h"

// What reached a test scene's handler.
struct SceneLog {
    std::vector<std::uint16_t> messages;
    int destroyed = 0;
    // The traits that the scene of this log answers.
    bool allowsGoBack = true;
    bool allowsHelp = true;
    bool usesKeyRule = true;

    SceneLog() { messages.reserve(1024); }
    int Count(std::uint16_t message) const {
        int n = 0;
        for (auto m : messages) n += m == message;
        return n;
    }
};

// A scene class of the tests: logs every message, then leaves it to the base handler.
class LoggingScene : public GameScene {
  public:
    LoggingScene(NameAtom name, SceneLog* log) : GameScene(name), log_(log) {}
    ~LoggingScene() override { ++log_->destroyed; }
    bool OnMessage(EDict* msg) override {
        log_->messages.push_back(EDictGetMsg(msg));
        return GameScene::OnMessage(msg);
    }
    bool AllowsGoBack() const override { return log_->allowsGoBack; }
    bool AllowsHelp() const override { return log_->allowsHelp; }
    bool UsesKeyRule() const override { return log_->usesKeyRule; }

  private:
    SceneLog* log_;
};

// A toolbar whose state the test sets and whose calls it counts.
class RecordingToolbar : public ToolbarLink {
  public:
    bool shown = true;
    NameAtom levelButton = KoNameGet("SpUsLevel2");
    NameAtom dialogSound = 0;
    std::int32_t keys = 0;
    int hideDialog = 0, spriteEvents = 0, goToLost = 0, updateLevel = 0;

    bool IsShown() const override { return shown; }
    NameAtom LevelButton() const override { return levelButton; }
    NameAtom DialogSound() const override { return dialogSound; }
    void HideLevelDialog() override { ++hideDialog; }
    void OnSpriteEvent(NameAtom) override { ++spriteEvents; }
    std::int32_t GetKeyCount() override { return keys; }
    void SetKeyCount(std::int32_t count) override { keys = count; }
    void GoToLost() override { ++goToLost; }
    void UpdateLevelSprite() override { ++updateLevel; }
};

class RecordingScoreClient : public ScoreClientLink {
  public:
    int released = 0, started = 0, stopped = 0;
    NameAtom helpDictionary = KoNameGet("hMancala");
    void ReleaseCurrentProblem() override { ++released; }
    void StartScoring() override { ++started; }
    void StopScoring() override { ++stopped; }
    NameAtom CurrentHelpDictionary() override { return helpDictionary; }
    std::int32_t GetLevel() override { return 0; }
    void SetLevelRound(std::int32_t, std::int32_t) override {}
    bool IsLevelMastered() override { return false; }
    bool AreAllLevelsMastered(NameAtom) override { return false; }
    bool AreAllGamesMastered() override { return false; }
    // The student's values, by key and record.
    std::map<std::pair<NameAtom, NameAtom>, std::int32_t> longs;
    std::int32_t GetRecordLong(NameAtom key, NameAtom record) override { return longs[{key, record}]; }
    void SetRecordLong(NameAtom key, std::int32_t value, NameAtom record) override { longs[{key, record}] = value; }
    void SetRecordName(NameAtom, NameAtom, NameAtom) override {}
    NameAtom GetRecordName(NameAtom, NameAtom) override { return 0; }
};

// An overlay (help pages or level dialog) that counts what it sees.
class RecordingOverlay : public HelpPagesLink, public LevelDialogLink {
  public:
    bool open = false;
    int seen = 0, opened = 0;
    NameAtom shown = 0;
    bool IsOpen() const override { return open; }
    void Open() override { ++opened; }
    void Show(NameAtom dictionary) override {
        ++opened;
        shown = dictionary;
    }
    void OnMessage(EDict*) override { ++seen; }
};

inline NameAtom N(const char* text) {
    return KoNameGet(text);
}

class MainSceneFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        Links() = FrameworkLinks{};
        TheModule.lastClickTime = 0;
        TheModule.lastPressTime = 0;
        TheModule.levelChanged = false;
        TheMainScene = std::make_unique<MainScene>(N("pScene"));
        VlPortAttach(N("pScene"), PM_Scene);
        VlPortAttach(hostkey::KeyboardPort, PM_Scene);
        AttachPrivateMsgPort();
    }
    void TearDown() override {
        // The linked objects were the test body's locals and are gone: unlink them before the main
        // scene's destructor would call on them.
        Links() = FrameworkLinks{};
        TheMainScene.reset();
        ferrule::Reset();
    }

    // A log that outlives every scene of the test (the main scene deletes its scenes in TearDown).
    SceneLog& NewLog() { return logs_.emplace_back(); }

    std::unique_ptr<GameScene> Make(const char* name, SceneLog* log) {
        return std::make_unique<LoggingScene>(N(name), log);
    }

    // The host's part: a scene has finished loading (30032) or unloading (30041).
    void HostStarts() { Event(hostmsg::kStart); }
    void HostEnds() { Event(hostmsg::kEnd); }

    void Event(std::uint16_t message, NameAtom port = KoNameGet("pScene")) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        ferrule::DeliverEvent(port, &record);
    }
    void Click(const char* sprite) { SpriteEvent(hostmsg::kClick, sprite); }
    void Press(const char* sprite) { SpriteEvent(hostmsg::kButtonDown, sprite); }
    void SpriteEvent(std::uint16_t message, const char* sprite) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        EDictSetName(&record, hostkey::NAME, N(sprite));
        ferrule::DeliverEvent(N("pScene"), &record);
    }
    void Key(std::int32_t key) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, hostmsg::kKeyDown);
        EDictSetLong(&record, hostkey::KEY, key);
        EDictSetLong(&record, hostkey::ASCII, key);
        ferrule::DeliverEvent(hostkey::KeyboardPort, &record);
    }

    // Makes `name` the current, started scene.
    void StartScene(const char* name, SceneLog* log) {
        TheMainScene->SwitchScene(Make(name, log));
        if (TheMainScene->Pending() != nullptr) HostEnds();
        HostStarts();
        ferrule::DeliverDuePosts();
    }

  private:
    std::list<SceneLog> logs_;
};
