// What the scene model raises of itself and where it sends the player's input: draw requests to the
// bitmap sprites every frame, the loads and ends of videos, the cues of a scene file, and the scene that
// a click, press or roll-over reaches (or the reason it reaches none).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "wire/edict.h"
#include "wire/host_bitmap.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/scene_port_keys.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/port_router.h"
#include "vellum/services/scene_model.h"
#include "test_support/host_data_fixture.h"

namespace {

namespace hk = hostkey;

NameAtom N(const char* text) {
    return KoNameGet(text);
}

// Values copied out of a record inside the handler. The record is a local of the sender in
// Request, so a pointer to it would dangle once the send is over.
struct Arrival {
    NameAtom port;
    std::uint16_t message;
    NameAtom name;
    std::int32_t aok;  // -1 when absent
    std::uint32_t time;
};
// Global because the port handlers are plain functions with no object to reach; SetUp empties it
// so that tests do not see one another's arrivals.
std::vector<Arrival> arrivals;

// The module's part of a draw request: it draws a little while `draw` is set and answers UPDATED.
bool draw = false;

// One instance is made per port, so the port noted in an arrival is the one the handler was
// attached to, not something read from the record.
template <const char* Port>
bool Collect(EDict* record) {
    arrivals.push_back(Arrival{N(Port), EDictGetMsg(record), EDictGetName(record, hk::NAME),
                               EDictHas(record, hk::AOK) ? EDictGetLong(record, hk::AOK) : -1,
                               EDictGetTime(record)});
    if (EDictGetMsg(record) == hostmsg::kDraw && draw) {
        HostBitmap* bitmap = BitmapOfRequest(record, scenekey::Bitmap);
        if (bitmap != nullptr) {
            bitmap->SetColor(158, 103, 143);
            // Two rectangles of 5 by 6 side by side in one colour, closed by one FinishStep: the
            // note checked below counts 2 rectangles and 1 step.
            bitmap->FillRect(0, 0, 5, 6);
            bitmap->FillRect(5, 0, 5, 6);
            bitmap->FinishStep();
            // Set only after drawing, so a request that drew nothing goes back without it and the
            // host can tell the two apart.
            EDictSetLong(record, hk::UPDATED, 1);
        }
    }
    return true;
}

// Arrays rather than pointers to literals: a template argument of pointer type may not point at a
// string literal, but may point at a named constant with static storage.
constexpr char kRace[] = "ScRace";
constexpr char kHub[] = "ScHubPort";
constexpr char kMain[] = "PM_Main";

class SceneEventsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        arrivals.clear();
        draw = false;
        const auto scenes = folder_.path() / "scenes";
        // The report port has the scene's own name, so the handler there also receives requests
        // sent to the scene. Tests therefore pick arrivals by message or by name instead of
        // counting them all.
        vellum::testing::WriteText(scenes / "ScRace.json", R"({"reportPort": "ScRace",
            "sprites": {"SpTimer": {"bitmap": true, "present": true},
                        "SpHidden": {"present": true, "visible": false},
                        "SpStill": {"present": true, "interactive": false},
                        "SpMovie": {"video": true, "duration": 3000},
                        "SpBroken": {"video": true, "plays": false}},
            "cues": [{"at": 0, "id": "SpFidget1"}, {"at": 2500, "id": "SpFidget2"}]})");
        vellum::testing::WriteText(scenes / "ScHub.json", R"({"reportPort": "ScHubPort",
            "sprites": {"SpStill": {"present": true}}})");
        app_ = std::make_unique<vellum::PortRouter>(hk::AppPort);
        // The callback captures the fixture and the model holds on to the router, so TearDown
        // releases the model while both still exist.
        scenes_ = std::make_unique<vellum::SceneModel>(*app_, folder_.path(), folder_.path() / "files", nullptr,
                                                       [this](std::string_view text) { notes_.emplace_back(text); });
        VlPortAttach(N(kRace), &Collect<kRace>);
        VlPortAttach(N(kHub), &Collect<kHub>);
        VlPortAttach(N(kMain), &Collect<kMain>);
    }
    void TearDown() override {
        scenes_.reset();
        ferrule::Reset();
    }

    // Sends a record with one name entry. The record is local, so whatever a handler writes into
    // it as a reply is dropped.
    static void Request(std::uint16_t message, NameAtom key, NameAtom value, NameAtom port) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        EDictSetName(&record, key, value);
        VlPortSend(port, &record);
    }
    static void LoadScene(const char* scene) { Request(hostmsg::kLoad, hk::NAME, N(scene), hk::AppPort); }
    static void UnloadScene(const char* scene) { Request(hostmsg::kUnload, hk::NAME, N(scene), hk::AppPort); }

    std::vector<Arrival> Arrived(std::uint16_t message) const {
        std::vector<Arrival> out;
        for (const Arrival& a : arrivals) {
            if (a.message == message) out.push_back(a);
        }
        return out;
    }

    vellum::testing::TempFolder folder_;
    std::unique_ptr<vellum::PortRouter> app_;
    std::unique_ptr<vellum::SceneModel> scenes_;
    std::vector<std::string> notes_;
};

TEST_F(SceneEventsTest, EveryFrameEachBitmapSpriteGetsADrawRequestWithADrawingObject) {
    LoadScene(kRace);
    // Three ticks give three requests for SpTimer, the one sprite of the file marked as a bitmap.
    ferrule::RunFor(3 * ferrule::kTickMs);
    const auto draws = Arrived(hostmsg::kDraw);
    ASSERT_EQ(draws.size(), 3u) << "one per tick, for the one bitmap sprite";
    EXPECT_EQ(draws[0].name, N("SpTimer"));
    EXPECT_EQ(draws[1].time - draws[0].time, ferrule::kTickMs);
    EXPECT_TRUE(notes_.empty() || notes_.back().find("bitmap") == std::string::npos)
        << "nothing drawn, nothing noted";

    // From here the handler draws and sets UPDATED, so the next tick leaves a note.
    draw = true;
    ferrule::Tick();
    ASSERT_FALSE(notes_.empty());
    EXPECT_EQ(notes_.back(), "ScRace: bitmap SpTimer drawn: 2 rectangles in (158, 103, 143), 1 steps, updated");

    // A sprite given a bitmap (30052 BITMAP) is drawn too; a removed one no more.
    EDict set;
    EDictInit(&set);
    EDictSetMsg(&set, hostmsg::kSet);
    EDictSetName(&set, hk::NAME, N("SpStill"));
    EDictSetName(&set, scenekey::BITMAP, N("bmFace"));
    VlPortSend(N(kRace), &set);
    Request(hostmsg::kRemove, hk::NAME, N("SpTimer"), N(kRace));
    arrivals.clear();
    ferrule::Tick();
    // SpStill gained a bitmap and SpTimer was removed, so the count stays 1 and the name shows
    // which of the two was drawn.
    ASSERT_EQ(Arrived(hostmsg::kDraw).size(), 1u);
    EXPECT_EQ(Arrived(hostmsg::kDraw)[0].name, N("SpStill"));

    UnloadScene(kRace);
    // One tick passes after the unload before the list is emptied, so only requests raised later
    // would fail the check.
    ferrule::Tick();
    arrivals.clear();
    ferrule::Tick();
    EXPECT_TRUE(Arrived(hostmsg::kDraw).empty());
}

TEST_F(SceneEventsTest, AVideoPlaysItsDurationAndOneThatCannotPlayReportsAokZeroThenEnds) {
    LoadScene(kRace);
    ferrule::RunFor(0);
    arrivals.clear();
    Request(hostmsg::kLoad, hk::SPRITENAME, N("SpMovie"), N(kRace));
    Request(hostmsg::kLoad, hk::SPRITENAME, N("SpBroken"), N(kRace));
    // Requests do not move the virtual clock, so this is the time of both loads.
    const std::uint32_t loaded = ferrule::Now();
    ferrule::RunFor(3000);

    const auto loads = Arrived(hostmsg::kLoaded);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].name, N("SpMovie"));
    EXPECT_EQ(loads[0].aok, 1);
    EXPECT_EQ(loads[1].name, N("SpBroken"));
    EXPECT_EQ(loads[1].aok, 0);
    const auto ends = Arrived(hostmsg::kEffectEvent);
    ASSERT_EQ(ends.size(), 2u);
    // SpBroken was asked for second but ends first: it ends at the time of its load, while SpMovie
    // runs for its 3000 ms.
    EXPECT_EQ(ends[0].name, N("SpBroken"));
    EXPECT_EQ(ends[0].time, loaded) << "on the host's next turn";
    std::vector<std::uint16_t> broken;
    for (const Arrival& a : arrivals) {
        // The load request carries the sprite under SPRITENAME and not NAME, so it does not match
        // here; just the model's own events about SpBroken are gathered.
        if (a.name == N("SpBroken")) broken.push_back(a.message);
    }
    EXPECT_EQ(broken, (std::vector<std::uint16_t>{hostmsg::kLoaded, hostmsg::kEffectEvent}));
    EXPECT_EQ(ends[1].name, N("SpMovie"));
    EXPECT_EQ(ends[1].time, loaded + 3000);
}

TEST_F(SceneEventsTest, TheCuesOfASceneFileReachTheMainPortAtTheirTimesUntilTheSceneGoes) {
    LoadScene(kRace);
    const std::uint32_t loaded = ferrule::Now();
    // Runs past the later of the two cues, at 2500 ms, so both have arrived.
    ferrule::RunFor(3000);
    const auto cues = Arrived(hostmsg::kCue);
    ASSERT_EQ(cues.size(), 2u);
    EXPECT_EQ(cues[0].port, N(kMain));
    EXPECT_EQ(cues[0].time, loaded);
    EXPECT_EQ(cues[1].time, loaded + 2500);
    ASSERT_FALSE(Arrived(hostmsg::kStart).empty());
    EXPECT_LE(Arrived(hostmsg::kStart)[0].time, cues[0].time) << "the scene starts first";

    arrivals.clear();
    LoadScene(kRace);
    // After 100 ms the cue at 0 has come and the one at 2500 is still waiting. The 3000 ms run
    // after the unload would reach it if its timer had survived.
    ferrule::RunFor(100);
    UnloadScene(kRace);
    ferrule::RunFor(3000);
    EXPECT_EQ(Arrived(hostmsg::kCue).size(), 1u) << "the later cue of an unloaded scene never comes";
}

TEST_F(SceneEventsTest, InputReachesTheNewestSceneThatShowsTheSpriteAndNoneElse) {
    // Port 0 stands for no scene on show.
    EXPECT_EQ(scenes_->ShownScenePort(), 0);
    EXPECT_EQ(scenes_->InputTarget(N("SpStill"), true).refusal, "not loaded");
    LoadScene(kRace);
    struct Case {
        const char* sprite;
        bool pointing;
        NameAtom port;
        const char* refusal;
    };
    // An empty refusal goes with a port and a refusal goes with port 0. SpHidden is refused while
    // pointing but accepted otherwise; a sprite that is not loaded is refused both ways.
    const Case cases[] = {
        {"SpTimer", true, N(kRace), ""},
        {"SpHidden", true, 0, "hidden"},
        {"SpHidden", false, N(kRace), ""},  // the pointer may leave a sprite that has been hidden
        {"SpStill", true, 0, "not interactive"},
        {"SpNowhere", true, 0, "not loaded"},
        {"SpNowhere", false, 0, "not loaded"},
    };
    for (const Case& c : cases) {
        const vellum::SpriteTarget target = scenes_->InputTarget(N(c.sprite), c.pointing);
        EXPECT_EQ(target.port, c.port) << c.sprite;
        EXPECT_EQ(target.refusal, c.refusal) << c.sprite;
    }
    EXPECT_EQ(scenes_->ShownScenePort(), N(kRace));

    LoadScene("ScHub");  // loaded later: its SpStill takes input
    EXPECT_EQ(scenes_->InputTarget(N("SpStill"), true).port, N(kHub));
    EXPECT_EQ(scenes_->ShownScenePort(), N(kHub));
    UnloadScene("ScHub");
    // With the newer scene gone the search falls back to ScRace, whose own SpStill is marked as
    // not interactive, so the reason changes and is not "not loaded".
    EXPECT_EQ(scenes_->InputTarget(N("SpStill"), true).refusal, "not interactive");
}

}  // namespace
