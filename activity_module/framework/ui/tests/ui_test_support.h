#pragma once
// Test support for the toolbar and the level dialog: a score client double that keeps what a score
// client keeps (each activity's level, scoring on or off, the student's record values, the results of
// the last check), a game scene that starts scoring and shows the toolbar when its host scene starts, as
// the games do, and a fixture with the main scene over the whole stand-in host.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "framework/scene/framework_links.h"
#include "framework/scene/module_state.h"
#include "framework/shell/scene_classes.h"
#include "test_support/hosted_scene_fixture.h"
#include "framework/ui/level_dialog.h"
#include "framework/ui/toolbar.h"
#include "framework/ui/ui_registration.h"

// Keeps each value per activity (the current scene's name) or per record, as the real client's
// content manager and records do.
class ScoreClientDouble final : public ScoreClientLink {
  public:
    bool scoring = false;
    int starts = 0, stops = 0;
    std::map<NameAtom, std::int32_t> levels;
    std::vector<std::pair<std::int32_t, std::int32_t>> levelRoundsSet;
    bool levelMastered = false;
    bool allGamesMastered = false;
    std::map<NameAtom, bool> allLevelsMastered;
    std::map<std::pair<NameAtom, NameAtom>, std::int32_t> longs;
    std::map<std::pair<NameAtom, NameAtom>, NameAtom> names;
    NameAtom helpDictionary = 0;

    static NameAtom Activity() { return CurrentScene() != nullptr ? CurrentScene()->Name() : 0; }

    void ReleaseCurrentProblem() override {}
    void StartScoring() override {
        scoring = true;
        ++starts;
    }
    void StopScoring() override {
        scoring = false;
        ++stops;
    }
    NameAtom CurrentHelpDictionary() override { return helpDictionary; }
    std::int32_t GetLevel() override { return levels[Activity()]; }
    void SetLevelRound(std::int32_t level, std::int32_t round) override {
        levels[Activity()] = level;
        levelRoundsSet.emplace_back(level, round);
    }
    bool IsLevelMastered() override { return levelMastered; }
    bool AreAllLevelsMastered(NameAtom activity) override { return allLevelsMastered[activity]; }
    bool AreAllGamesMastered() override { return allGamesMastered; }
    std::int32_t GetRecordLong(NameAtom key, NameAtom record) override { return longs[{key, record}]; }
    void SetRecordLong(NameAtom key, std::int32_t value, NameAtom record) override { longs[{key, record}] = value; }
    void SetRecordName(NameAtom key, NameAtom value, NameAtom record) override { names[{key, record}] = value; }
    NameAtom GetRecordName(NameAtom key, NameAtom record) override { return names[{key, record}]; }
};

// Where the test game scenes log; set by the fixture.
inline SceneLog* gameLog = nullptr;
inline bool gameRestartsForNewLevel = true;

// A game as the arcade games behave toward the toolbar: at its start it starts scoring and shows the
// toolbar with the back button.
class ScoringGame : public LoggingScene {
  public:
    explicit ScoringGame(NameAtom name) : LoggingScene(name, gameLog) {}
    bool OnMessage(EDict* msg) override {
        if (EDictGetMsg(msg) == hostmsg::kStart) {
            if (ScoreClientLink* score = Links().scoreClient) score->StartScoring();
            TheToolbar.Init(true, 0);
        }
        return LoggingScene::OnMessage(msg);
    }
    bool RestartsForNewLevel() const override { return gameRestartsForNewLevel; }
};

inline const NameAtom ScTestGame = KoNameGet("ScTestGame");

class UiFixture : public HostedMainSceneFixture {
  protected:
    void SetUp() override {
        HostedMainSceneFixture::SetUp();
        RegisterFrameworkUi();
        Links().scoreClient = &score_;
        gameLog = &NewLog();
        gameRestartsForNewLevel = true;
        RegisterSceneClass(ScTestGame, []() -> std::unique_ptr<GameScene> { return std::make_unique<ScoringGame>(ScTestGame); });
        // The globals start each test as the module's load makes them.
        TheToolbar = Toolbar{};
        TheLevelDialog = LevelDialog{};
    }
    void TearDown() override {
        RegisterSceneClass(ScTestGame, nullptr);
        HostedMainSceneFixture::TearDown();
        gameLog = nullptr;
    }

    // The game made through the scene class table, started by the host.
    void StartGame() {
        TheMainScene->SwitchScene(MakeScene(ScTestGame));
        ferrule::RunFor(100);
        ASSERT_EQ(gameLog->Count(hostmsg::kStart), 1) << trace_.str();
    }
    const vellum::SpriteState* Sprite(const char* name) const {
        return runtime_->scene_model().FindSprite(ScTestGame, N(name));
    }
    // The effect the host plays on a sprite now; 0 for none or no sprite.
    NameAtom FxOf(const char* name) const {
        const vellum::SpriteState* sprite = Sprite(name);
        return sprite != nullptr && sprite->effect.playing ? sprite->effect.fx : 0;
    }
    bool TraceHas(const std::string& text) const { return trace_.str().find(text) != std::string::npos; }

    ScoreClientDouble score_;
};
