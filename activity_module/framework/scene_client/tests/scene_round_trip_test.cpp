// The scene command client against the whole stand-in host, on the virtual clock: a scene is loaded,
// a sprite loaded into it plays an effect and the module hears its end; sounds, fades, path moves and
// the scene's end come back the same way, and the host's trace shows them with names as text.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "framework/scene_client/scene_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"

namespace {

namespace hk = hostkey;

const NameAtom pScene = KoNameGet("pScene");
const NameAtom ScXsDemo = KoNameGet("ScXsDemo");
const NameAtom SpXsMusic = KoNameGet("SpXsMusic");
const NameAtom SpBall = KoNameGet("SpBall");
const NameAtom Bounce = KoNameGet("Bounce");
const NameAtom Anim1 = KoNameGet("Anim1");

// The events that reach the module's scene port.
struct Heard {
    std::uint16_t message;
    NameAtom name;
    NameAtom fx;
    std::int32_t end;
    std::uint32_t time;
};
std::vector<Heard> heard;

bool SceneHandler(EDict* record) {
    heard.push_back(Heard{EDictGetMsg(record), EDictGetName(record, hk::NAME), EDictGetName(record, hk::FX),
                          EDictHas(record, hk::END) ? EDictGetLong(record, hk::END) : -1,
                          EDictGetTime(record)});
    return true;
}

class SceneRoundTrip : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        heard.clear();
        vellum::HostOptions options;
        options.file_root = std::filesystem::temp_directory_path() / "scene_round_trip_files";
        options.trace = &trace_;
        host_ = std::make_unique<vellum::HostRuntime>(options);
        VlPortAttach(pScene, &SceneHandler);
    }
    void TearDown() override {
        client_.ResetCache();
        host_.reset();
        ferrule::Reset();
    }

    // Loads the demonstration scene and lets it start.
    void StartScene() {
        client_.LoadScene(ScXsDemo, -1);
        ferrule::RunFor(0);
        ASSERT_EQ(heard.size(), 1u);
        ASSERT_EQ(heard[0].message, hostmsg::kStart);
        heard.clear();
    }

    std::ostringstream trace_;
    std::unique_ptr<vellum::HostRuntime> host_;
    SceneClient client_;
};

TEST_F(SceneRoundTrip, LoadSpritePlayEffectAndHearItsEnd) {
    StartScene();
    EXPECT_EQ(client_.GetScenePort(), ScXsDemo);
    ASSERT_TRUE(client_.LoadSpriteNowInScene(SpBall));
    EXPECT_TRUE(client_.IsSpriteLoaded(ScXsDemo, SpBall));
    const std::uint32_t started = ferrule::Now();
    client_.PlayFxInScene(-1, SpBall, Bounce);
    EXPECT_EQ(client_.GetFxInScene(SpBall), Bounce);

    ferrule::RunFor(1000);  // ScXsDemo.json: effects last 1000 ms unless the sprite says otherwise
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, hostmsg::kEffectEvent);
    EXPECT_EQ(heard[0].name, SpBall);
    EXPECT_EQ(heard[0].fx, Bounce);
    EXPECT_EQ(heard[0].time, started + 1000);
    EXPECT_EQ(client_.GetFxInScene(SpBall), 0);

    const std::string trace = trace_.str();
    EXPECT_NE(trace.find(" send ScXsDemo 30044 NAME:name=SpBall FX:name=Bounce"), std::string::npos) << trace;
    EXPECT_NE(
        trace.find(std::to_string(started + 1000) + " event pScene 30030 NAME:name=SpBall FX:name=Bounce"),
        std::string::npos)
        << trace;
}

TEST_F(SceneRoundTrip, PositionsAndPropertiesComeBackFromTheHost) {
    StartScene();
    client_.LoadSpriteAtInScene(SpBall, 0, 30, 40, 6);
    client_.MoveSpriteNowInScene(SpBall, SceneClient::kKeep, 90, SceneClient::kKeep);
    std::int32_t x = 0, y = 0, z = 0;
    client_.GetSpritePositionInScene(SpBall, &x, &y, &z);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 90);
    EXPECT_EQ(z, 6);
    client_.SetVisibleNowInScene(SpBall, false, 0);
    EXPECT_FALSE(client_.IsVisibleInScene(SpBall));
    client_.SetInteractiveNowInScene(SpBall, false, 0);
    EXPECT_FALSE(client_.IsInteractive(SpBall));
    client_.UnloadSpriteNowInScene(SpBall, 0);
    EXPECT_FALSE(client_.IsSpriteLoaded(ScXsDemo, SpBall));
    EXPECT_FALSE(client_.IsVisibleInScene(SpBall));
}

TEST_F(SceneRoundTrip, SoundCueEndsWith30033AndAFadeOutStopsIt) {
    StartScene();
    client_.LoadSpriteInactiveNowInScene(SpXsMusic, 0);  // carries no NOTIFY = 0: the host reports the load
    ferrule::RunFor(0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, hostmsg::kLoaded);
    heard.clear();
    client_.PlayFxInSceneAfter(SpXsMusic, Anim1, 100);
    ferrule::RunFor(12200);  // Anim1 of SpXsMusic: 12 s
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, hostmsg::kFinished);
    EXPECT_EQ(heard[0].fx, Anim1);
    EXPECT_EQ(heard[0].end, 1);

    heard.clear();
    client_.PlayFxInScene(-1, SpXsMusic, Anim1);
    const std::uint32_t faded = ferrule::Now();
    client_.FadeSound(SpXsMusic, 250, 4, true);
    ferrule::RunFor(1100);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, hostmsg::kFinished);
    EXPECT_EQ(heard[0].end, 0);                                 // stopped
    EXPECT_EQ(heard[0].time, faded + 1000 + ferrule::kTickMs);  // the stop, then the next turn
    EXPECT_EQ(host_->scene_model().FindSprite(ScXsDemo, SpXsMusic)->volume, 0);
}

TEST_F(SceneRoundTrip, PathMoveArrivesWith30076) {
    StartScene();
    client_.LoadSpriteAtXYZNow(SpBall, 0, 0, 0);
    const std::uint32_t asked = ferrule::Now();
    client_.MoveSpriteAtSpeed(SpBall, 200, 0, SceneClient::kKeep, 100);  // posted: the host's next turn
    ferrule::RunFor(2100);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, hostmsg::kMoveDone);
    EXPECT_EQ(heard[0].name, SpBall);
    EXPECT_EQ(heard[0].time, asked + 2000);  // the loop's first turn delivers the post at once
    std::int32_t x = 0, y = 0;
    client_.GetSpritePositionInScene(SpBall, &x, &y);
    EXPECT_EQ(x, 200);
}

TEST_F(SceneRoundTrip, UnloadingTheSceneEndsIt) {
    StartScene();
    client_.UnloadScene(ScXsDemo, 0);
    ferrule::RunFor(100);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].message, hostmsg::kEnd);
    EXPECT_EQ(heard[0].name, ScXsDemo);
    EXPECT_FALSE(client_.LoadSpriteNowInScene(SpBall));  // nobody serves the old scene's port
}

}  // namespace
