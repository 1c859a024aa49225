// The host's scene model: scenes loaded from the data set or empty, sprite state, queries, effects and
// sounds that end after their durations, path moves, pause, the sound and music ports — all on the
// virtual clock, seen from a handler on the report port as the module would see them.
#include "vellum/services/scene_model.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "wire/edict.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/dictionary_loader.h"
#include "vellum/services/port_router.h"
#include "vellum/services/scene_file.h"
#include "vellum/services/sound_model.h"
#include "test_support/host_data_fixture.h"

namespace {

namespace hk = hostkey;
using vellum::PortRouter;
using vellum::SceneModel;
using vellum::SoundModel;

// What reached a report port, as the module's handler saw it.
struct Arrival {
    NameAtom port;
    std::uint16_t message;
    NameAtom name;
    NameAtom fx;
    std::int32_t end;  // -1 when the event has no END
    std::uint32_t time;
};
// Filled by the handlers, which are plain functions without access to the fixture, and emptied by
// SetUp and by tests that want to look at later events alone.
std::vector<Arrival> arrivals;

// The parameter is the address of an atom because the atom's value is known only at run time,
// while the address of a namespace-scope variable is a constant. The value is read when a record
// arrives.
template <const NameAtom* Port>
bool Collect(EDict* record) {
    arrivals.push_back(
        Arrival{*Port, EDictGetMsg(record), EDictGetName(record, hk::NAME), EDictGetName(record, hk::FX),
                EDictHas(record, hk::END) ? EDictGetLong(record, hk::END) : -1, EDictGetTime(record)});
    return true;
}

const NameAtom pScene = KoNameGet("pScene");
const NameAtom PersonalSpace = KoNameGet("PersonalSpace");
const NameAtom pPersonalSpace = KoNameGet("pPersonalSpace");
const NameAtom pScene1 = KoNameGet("pScene1");
const NameAtom ScEmpty = KoNameGet("ScEmptyForTest");
const NameAtom ScXsDemo = KoNameGet("ScXsDemo");
const NameAtom SpXsMusic = KoNameGet("SpXsMusic");
const NameAtom SpBall = KoNameGet("SpBall");
const NameAtom SpCopy = KoNameGet("SpCopy");
const NameAtom SndTalk = KoNameGet("SndTalk");
const NameAtom Bounce = KoNameGet("Bounce");
const NameAtom Anim1 = KoNameGet("Anim1");
const NameAtom Talk = KoNameGet("Talk");
const NameAtom NOTIFY = KoNameGet("NOTIFY");
const NameAtom CENTER = KoNameGet("CENTER");
const NameAtom ALL = KoNameGet("ALL");
const NameAtom STARTTIME = KoNameGet("STARTTIME");

// A request record: message and entries in order.
class Request {
  public:
    // The record has to be initialised before its message and entries are set; the setters below
    // return the builder so that calls can be chained.
    explicit Request(std::uint16_t message) {
        EDictInit(&record_);
        EDictSetMsg(&record_, message);
    }
    Request& Long(NameAtom key, std::int32_t value) {
        EDictSetLong(&record_, key, value);
        return *this;
    }
    Request& Name(NameAtom key, NameAtom value) {
        EDictSetName(&record_, key, value);
        return *this;
    }
    Request& Text(NameAtom key, const char* text) {
        EDictSetString(&record_, key, text);
        return *this;
    }
    // The dictionary is passed by address: a later query hands back the same pointer, so the
    // dictionary must live as long as the sprite data that refers to it is used.
    Request& Dict(NameAtom key, const EDict* dict) {
        EDictSetDict(&record_, key, dict);
        return *this;
    }
    // The reply lives in the builder: keep a copy when the builder is a temporary.
    EDict& Send(NameAtom port) {
        VlPortSend(port, &record_);
        return record_;
    }

  private:
    // Request and reply share this record. A query puts in a key with some value and the answer
    // replaces it, so a value sent and read back unchanged would show that nobody answered.
    EDict record_;
};

class SceneModelTest : public ::testing::Test {
  protected:
    // The routers come first because the scene model is built on the app router, and the sound
    // model needs the other two routers and the scene model.
    void SetUp() override {
        ferrule::Reset();
        arrivals.clear();
        app_ = std::make_unique<PortRouter>(hk::AppPort);
        sound_ = std::make_unique<PortRouter>(hk::SoundPort);
        midi_ = std::make_unique<PortRouter>(hk::MIDIPort);
        // Collects messages that the app port's handlers left alone, so a test can tell a request
        // that was taken from one that was passed on.
        app_->OnUnhandled([this](const EDict& record) { unhandled_.push_back(EDictGetMsg(&record)); });
        scenes_ = std::make_unique<SceneModel>(*app_, SCENE_TEST_DATA_ROOT,
                                               std::filesystem::temp_directory_path() / "scene_model_test_files",
                                               nullptr,
                                               [this](std::string_view text) { notes_.emplace_back(text); });
        sounds_ = std::make_unique<SoundModel>(*sound_, *midi_, *scenes_, SCENE_TEST_DATA_ROOT,
                                               [this](std::string_view text) { notes_.emplace_back(text); });
        VlPortAttach(pScene, &Collect<&pScene>);
        VlPortAttach(PersonalSpace, &Collect<&PersonalSpace>);
        VlPortAttach(pPersonalSpace, &Collect<&pPersonalSpace>);
        VlPortAttach(pScene1, &Collect<&pScene1>);
    }
    // Released in the reverse order of building: the sound model refers to the scene model, and
    // both were given routers that must still be there.
    void TearDown() override {
        sounds_.reset();
        scenes_.reset();
        ferrule::Reset();
    }

    // Running the clock for 0 ms delivers the start event, so a test that wants a clean list
    // clears arrivals after this call.
    void LoadScene(NameAtom scene) {
        Request(hostmsg::kLoad).Name(hk::NAME, scene).Send(hk::AppPort);
        ferrule::RunFor(0);  // the scene starts on the next turn
    }
    // NOTIFY 0 suppresses the load report, which would otherwise show up among the events a test
    // counts.
    void LoadSprite(NameAtom scene, NameAtom sprite) {
        Request(hostmsg::kLoad).Name(hk::SPRITENAME, sprite).Long(NOTIFY, 0).Send(scene);
    }
    void PlayFx(NameAtom scene, NameAtom sprite, NameAtom fx) {
        Request(hostmsg::kPlay).Name(hk::NAME, sprite).Name(hk::FX, fx).Send(scene);
    }
    // FX is sent as 1 merely to be present; the reply overwrites it with the effect that is
    // playing. The record is returned by value because the builder dies here.
    EDict Query(NameAtom scene, NameAtom sprite) {
        return Request(hostmsg::kQuerySprite).Name(hk::NAME, sprite).Name(hk::FX, 1).Send(scene);
    }
    // Gives 0 when no effect is playing.
    NameAtom FxOf(NameAtom scene, NameAtom sprite) {
        const EDict reply = Query(scene, sprite);
        return EDictGetName(&reply, hk::FX);
    }
    std::vector<Arrival> Arrived(std::uint16_t message) const {
        std::vector<Arrival> out;
        for (const Arrival& a : arrivals) {
            if (a.message == message) out.push_back(a);
        }
        return out;
    }

    // Members are destroyed from last to first, so this order also keeps the routers alive longer
    // than the models that use them.
    std::unique_ptr<PortRouter> app_, sound_, midi_;
    std::unique_ptr<SceneModel> scenes_;
    std::unique_ptr<SoundModel> sounds_;
    std::vector<std::string> notes_;
    std::vector<std::uint16_t> unhandled_;
};

TEST_F(SceneModelTest, SceneWithoutFileLoadsEmptyAndStartsOnTheNextTurn) {
    Request(hostmsg::kLoad).Name(hk::NAME, ScEmpty).Send(hk::AppPort);
    ASSERT_NE(scenes_->FindScene(ScEmpty), nullptr);
    // A loaded scene serves a port named after itself, which is where sprite requests are sent.
    EXPECT_TRUE(ferrule::IsServed(ScEmpty));
    EXPECT_TRUE(arrivals.empty());  // not inside the request
    ferrule::RunFor(0);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, hostmsg::kStart);
    // Without a scene file to name a report port, events go to pScene.
    EXPECT_EQ(arrivals[0].port, pScene);
    EXPECT_EQ(arrivals[0].name, ScEmpty);
}

TEST_F(SceneModelTest, UnloadEndsTheSceneOnTheNextTurnAndStopsItsTimers) {
    LoadScene(ScEmpty);
    LoadSprite(ScEmpty, SpBall);
    PlayFx(ScEmpty, SpBall, Bounce);
    arrivals.clear();
    Request(hostmsg::kUnload).Name(hk::NAME, ScEmpty).Send(hk::AppPort);
    EXPECT_EQ(scenes_->FindScene(ScEmpty), nullptr);
    EXPECT_FALSE(ferrule::IsServed(ScEmpty));
    // Long enough for the Bounce effect to have ended by itself, so its missing end event shows
    // that the unload cancelled the timer.
    ferrule::RunFor(3000);
    ASSERT_EQ(arrivals.size(), 1u);  // no effect end from a scene that is gone
    EXPECT_EQ(arrivals[0].message, hostmsg::kEnd);
    EXPECT_EQ(arrivals[0].name, ScEmpty);
}

TEST_F(SceneModelTest, UnloadOfAnotherNameIsLeftToTheNextHandler) {
    Request(hostmsg::kUnload).Name(hk::NAME, KoNameGet("dNotAScene")).Send(hk::AppPort);
    // The name belongs to no scene, so the model does not claim the request and the router's
    // fallback receives it.
    EXPECT_EQ(unhandled_, (std::vector<std::uint16_t>{hostmsg::kUnload}));
}

// A sound loaded by name for playing (a sound sprite of a loaded scene, or a Snd name without a scene
// file) is no scene load: no scene is made, none starts, and the scene on show stays.
TEST_F(SceneModelTest, ASoundLoadedByNameForPlayingIsNoSceneLoad) {
    LoadScene(ScEmpty);
    LoadSprite(ScEmpty, SndTalk);
    arrivals.clear();
    // SndTalk is a sprite of the loaded scene and SndLipsForTest belongs to none; both loads are
    // answered with STATUS 1, and the matching unloads are taken as well, since nothing reaches
    // unhandled_.
    for (NameAtom sound : {SndTalk, KoNameGet("SndLipsForTest")}) {
        const EDict reply = Request(hostmsg::kLoad).Name(hk::NAME, sound).Send(hk::AppPort);
        EXPECT_EQ(EDictGetLong(&reply, hk::STATUS), 1);
        EXPECT_EQ(scenes_->FindScene(sound), nullptr);
        EXPECT_FALSE(ferrule::IsServed(sound));
        Request(hostmsg::kUnload).Name(hk::NAME, sound).Send(hk::AppPort);
    }
    ferrule::RunFor(100);
    EXPECT_TRUE(arrivals.empty()) << "no scene started or ended";
    EXPECT_NE(scenes_->FindScene(ScEmpty), nullptr);
    EXPECT_TRUE(unhandled_.empty());
}

TEST_F(SceneModelTest, SceneLoadedAndUnloadedInOneTurnNeverStarts) {
    Request(hostmsg::kLoad).Name(hk::NAME, ScEmpty).Send(hk::AppPort);
    Request(hostmsg::kUnload).Name(hk::NAME, ScEmpty).Send(hk::AppPort);
    ferrule::RunFor(100);
    // The start was still waiting for the next turn when the unload came, so it is dropped, but
    // the end is still reported.
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, hostmsg::kEnd);
}

TEST_F(SceneModelTest, SpriteStateAnswersQueries) {
    LoadScene(ScEmpty);
    EDict data;
    EDictInit(&data);
    const EDict load = Request(hostmsg::kLoad)
                      .Name(hk::SPRITENAME, SpBall)
                      .Long(hk::X, 30)
                      .Long(hk::Y, 40)
                      .Long(hk::Z, 5)
                      .Send(ScEmpty);
    EXPECT_EQ(EDictGetLong(&load, hk::AOK), 1);
    Request(hostmsg::kSet).Name(hk::NAME, SpBall).Long(hk::VISIBLE, 0).Dict(hk::PMDATA, &data).Send(ScEmpty);
    // Only Y is given, so X must keep the 30 from the load while Y goes from 40 to 100.
    Request(hostmsg::kMove).Name(hk::NAME, SpBall).Long(hk::Y, 100).Long(NOTIFY, 0).Send(ScEmpty);
    const EDict reply = Query(ScEmpty, SpBall);
    EXPECT_EQ(EDictGetLong(&reply, hk::X), 30);
    EXPECT_EQ(EDictGetLong(&reply, hk::Y), 100);
    EXPECT_EQ(EDictGetLong(&reply, hk::Z), 5);
    EXPECT_EQ(EDictGetName(&reply, hk::FX), 0);
    EXPECT_EQ(EDictGetLong(&reply, hk::VISIBLE), 0);
    // INTERACTIVE was never set, so it reads as the default 1; hiding the sprite did not change
    // it.
    EXPECT_EQ(EDictGetLong(&reply, hk::INTERACTIVE), 1);
    // Compares addresses: the sprite keeps the caller's dictionary itself and not a copy of it.
    EXPECT_EQ(EDictGetDict(&reply, hk::PMDATA), &data);
}

TEST_F(SceneModelTest, QueryOfAnAbsentSpriteHasNoPosition) {
    LoadScene(ScEmpty);
    // VISIBLE and WIDTH are sent as 1 and expected back as 0, which shows that the model writes
    // them even for a sprite it does not have, while the position keys stay out of the reply.
    EDict reply = Request(hostmsg::kQuerySprite)
                      .Long(hk::VISIBLE, 1)
                      .Name(hk::NAME, SpBall)
                      .Long(hk::WIDTH, 1)
                      .Send(ScEmpty);
    EXPECT_FALSE(EDictHas(&reply, hk::X));
    EXPECT_FALSE(EDictHas(&reply, hk::Z));
    EXPECT_EQ(EDictGetLong(&reply, hk::VISIBLE), 0);
    EXPECT_EQ(EDictGetLong(&reply, hk::WIDTH), 0);
}

TEST_F(SceneModelTest, LoadsNameCopiesPlaceAtLocationsAndCentre) {
    LoadScene(ScXsDemo);
    // INAME gives the loaded sprite its name in the scene, so it is found as SpCopy and nothing is
    // stored under SpBall.
    Request(hostmsg::kLoad)
        .Name(hk::SPRITENAME, SpBall)
        .Name(hk::INAME, SpCopy)
        .Long(NOTIFY, 0)
        .Send(ScXsDemo);
    EXPECT_NE(scenes_->FindSprite(ScXsDemo, SpCopy), nullptr);
    EXPECT_EQ(scenes_->FindSprite(ScXsDemo, SpBall), nullptr);
    // The location is looked up by name among those of the scene's file, and its point becomes the
    // position of the sprite.
    Request(hostmsg::kLoad)
        .Name(hk::SPRITENAME, SpBall)
        .Name(hk::LOCATION, KoNameGet("SplashCenter"))
        .Send(ScXsDemo);
    EXPECT_EQ(scenes_->FindSprite(ScXsDemo, SpBall)->x, 320);
    EXPECT_EQ(scenes_->FindSprite(ScXsDemo, SpBall)->y, 240);
    Request(hostmsg::kLoad).Name(hk::SPRITENAME, Talk).Long(CENTER, 1).Send(ScXsDemo);
    // Centring takes half of what the sprite leaves free: (640 - 0) / 2 = 320 and (480 - 0) / 2 =
    // 240.
    EXPECT_EQ(scenes_->FindSprite(ScXsDemo, Talk)->x, 320);  // a sprite of size 0 in a 640 x 480 scene
    EXPECT_EQ(scenes_->FindSprite(ScXsDemo, Talk)->y, 240);
}

TEST_F(SceneModelTest, LoadWithoutNotifyZeroReportsTheLoad) {
    LoadScene(ScEmpty);
    arrivals.clear();
    Request(hostmsg::kLoad).Name(hk::SPRITENAME, SpBall).Send(ScEmpty);
    LoadSprite(ScEmpty, Talk);  // NOTIFY = 0: nothing
    // The load report waits for the next turn, so the clock has to run, if only for 0 ms.
    ferrule::RunFor(0);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, hostmsg::kLoaded);
    EXPECT_EQ(arrivals[0].name, SpBall);
}

TEST_F(SceneModelTest, EffectEndsAfterTheDefaultDurationAndClearsFx) {
    LoadScene(ScEmpty);
    LoadSprite(ScEmpty, SpBall);
    const std::uint32_t started = ferrule::Now();
    PlayFx(ScEmpty, SpBall, Bounce);
    EXPECT_EQ(FxOf(ScEmpty, SpBall), Bounce);
    arrivals.clear();
    // Stops 50 ms short of the end to show that nothing comes early; the next 50 ms reach the end
    // time exactly.
    ferrule::RunFor(vellum::kDefaultEffectMs - 50);
    EXPECT_TRUE(arrivals.empty());
    ferrule::RunFor(50);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, hostmsg::kEffectEvent);
    EXPECT_EQ(arrivals[0].name, SpBall);
    EXPECT_EQ(arrivals[0].fx, Bounce);
    // The end of a plain effect carries no END entry; the end of a sound does, with 1 for played
    // through and 0 for stopped.
    EXPECT_EQ(arrivals[0].end, -1);
    EXPECT_EQ(arrivals[0].time, started + vellum::kDefaultEffectMs);
    const EDict after = Query(ScEmpty, SpBall);
    EXPECT_EQ(EDictGetName(&after, hk::FX), 0);
}

TEST_F(SceneModelTest, SoundFromTheSceneFileEndsWith30033AfterItsDuration) {
    LoadScene(ScXsDemo);
    LoadSprite(ScXsDemo, SpXsMusic);     // a sound loaded active plays its default effect at once
    PlayFx(ScXsDemo, SpXsMusic, Anim1);  // and Anim1 replaces it without an event
    const std::uint32_t started = ferrule::Now();
    arrivals.clear();
    ferrule::RunFor(13000);
    // One event alone: the default effect that Anim1 replaced raises no end of its own, neither at
    // the replacement nor later.
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, hostmsg::kFinished);
    EXPECT_EQ(arrivals[0].fx, Anim1);
    EXPECT_EQ(arrivals[0].end, 1);
    EXPECT_EQ(arrivals[0].time, started + 12000);  // Anim1 of SpXsMusic lasts 12 s in ScXsDemo.json
}

TEST_F(SceneModelTest, StoppedSoundEndsWithEndZeroOnTheNextTurnOnly) {
    LoadScene(ScEmpty);
    // ACTIVE 0 keeps the sound from playing as it loads, so Talk is the first effect it plays.
    Request(hostmsg::kLoad).Name(hk::SPRITENAME, SndTalk).Long(hk::ACTIVE, 0).Long(NOTIFY, 0).Send(ScEmpty);
    PlayFx(ScEmpty, SndTalk, Talk);
    arrivals.clear();
    Request(hostmsg::kStopSound).Name(hk::SOUND, SndTalk).Send(ScEmpty);
    EXPECT_TRUE(arrivals.empty());
    // Runs well beyond the next turn, so a second end event from the sound's natural finish would
    // be caught here.
    ferrule::RunFor(2000);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, hostmsg::kFinished);
    EXPECT_EQ(arrivals[0].fx, Talk);
    EXPECT_EQ(arrivals[0].end, 0);
}

TEST_F(SceneModelTest, SoundPortStopsTheSoundsOfEveryScene) {
    LoadScene(ScEmpty);
    Request(hostmsg::kLoad).Name(hk::SPRITENAME, SndTalk).Long(hk::ACTIVE, 0).Long(NOTIFY, 0).Send(ScEmpty);
    LoadSprite(ScEmpty, SpBall);
    PlayFx(ScEmpty, SndTalk, Talk);
    PlayFx(ScEmpty, SpBall, Bounce);
    arrivals.clear();
    // Sent to the sound port and not to a scene, so the request has to be carried from the sound
    // model to the scenes.
    Request(hostmsg::kStopSound).Long(hk::ALLSOUNDS, 1).Send(hk::SoundPort);
    ferrule::RunFor(0);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].name, SndTalk);
    EXPECT_EQ(arrivals[0].end, 0);
    EXPECT_EQ(FxOf(ScEmpty, SpBall), Bounce);  // effects are not sounds
}

TEST_F(SceneModelTest, RepeatCountMultipliesTheDuration) {
    LoadScene(ScEmpty);
    LoadSprite(ScEmpty, SpBall);
    Request(hostmsg::kSet).Name(hk::NAME, SpBall).Name(hk::FX, Bounce).Long(hk::ANIMREPEAT, 3).Send(ScEmpty);
    const std::uint32_t started = ferrule::Now();
    PlayFx(ScEmpty, SpBall, Bounce);
    arrivals.clear();
    // Three rounds of the default duration fit within this run, and the single event at the triple
    // time shows that the earlier rounds report nothing.
    ferrule::RunFor(4000);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].time, started + 3 * vellum::kDefaultEffectMs);
}

TEST_F(SceneModelTest, PauseHoldsAnEffectAndResumeRunsTheRest) {
    LoadScene(ScEmpty);
    LoadSprite(ScEmpty, SpBall);
    PlayFx(ScEmpty, SpBall, Bounce);
    arrivals.clear();
    // The effect plays for 400 ms, is held for 2000 ms and then has 600 ms of its 1000 ms left, so
    // it ends at resumed + 600. The time spent in the pause does not count.
    ferrule::RunFor(400);
    Request(hostmsg::kPause).Long(ALL, 1).Send(ScEmpty);
    ferrule::RunFor(2000);
    EXPECT_TRUE(arrivals.empty());
    const std::uint32_t resumed = ferrule::Now();
    Request(hostmsg::kResume).Long(ALL, 1).Send(ScEmpty);
    ferrule::RunFor(1000);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].time, resumed + 600);
}

// Every timed move that arrives reports 30076 once: one at speed 0 on the next turn, one replaced by a
// new path move only for the new target; a move at once reports nothing.
TEST_F(SceneModelTest, TimedMovesReportTheirArrivalAndMovesAtOnceNothing) {
    LoadScene(ScEmpty);
    LoadSprite(ScEmpty, SpBall);
    arrivals.clear();
    Request(hostmsg::kMove).Name(hk::NAME, SpBall).Long(hk::X, 40).Long(hk::Y, 50).Send(ScEmpty);
    ferrule::RunFor(500);
    EXPECT_TRUE(arrivals.empty()) << "a move at once";
    Request(hostmsg::kMoveAlongPath).Name(hk::NAME, SpBall).Long(hk::SPEED, 0).Long(hk::X, 60).Long(hk::Y, 50).Send(ScEmpty);
    EXPECT_TRUE(arrivals.empty()) << "not inside the request";
    ferrule::RunFor(100);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, hostmsg::kMoveDone);
    arrivals.clear();
    // From x 60 to 160 at 100 pixels a second takes 1000 ms. It is replaced after 300 ms, and the
    // 3000 ms that follow would also cover its old arrival, so one event means that the first move
    // was dropped.
    Request(hostmsg::kMoveAlongPath).Name(hk::NAME, SpBall).Long(hk::SPEED, 100).Long(hk::X, 160).Long(hk::Y, 50).Send(ScEmpty);
    ferrule::RunFor(300);
    Request(hostmsg::kMoveAlongPath).Name(hk::NAME, SpBall).Long(hk::SPEED, 100).Long(hk::X, 90).Long(hk::Y, 50).Send(ScEmpty);
    ferrule::RunFor(3000);
    ASSERT_EQ(arrivals.size(), 1u);
    const EDict there = Query(ScEmpty, SpBall);
    EXPECT_EQ(EDictGetLong(&there, hk::X), 90);
    // A move at once in the middle of a path move ends it where it is, without a report.
    arrivals.clear();
    // The sprite stands at 90, so the way to 290 takes 2000 ms; the move at once comes after 500
    // ms, and the long run that follows shows that no arrival is still pending.
    Request(hostmsg::kMoveAlongPath).Name(hk::NAME, SpBall).Long(hk::SPEED, 100).Long(hk::X, 290).Long(hk::Y, 50).Send(ScEmpty);
    ferrule::RunFor(500);
    Request(hostmsg::kMove).Name(hk::NAME, SpBall).Long(hk::X, 10).Long(hk::Y, 10).Send(ScEmpty);
    ferrule::RunFor(3000);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(SceneModelTest, PathMoveInterpolatesAndArrivesWith30076) {
    LoadScene(ScEmpty);
    Request(hostmsg::kLoad)
        .Name(hk::SPRITENAME, SpBall)
        .Long(hk::X, 0)
        .Long(hk::Y, 0)
        .Long(NOTIFY, 0)
        .Send(ScEmpty);
    // The distance is the straight line: the square root of 300² + 400² is 500 pixels, which at
    // 100 a second takes 5000 ms.
    const std::uint32_t started = ferrule::Now();
    Request(hostmsg::kMoveAlongPath)
        .Name(hk::NAME, SpBall)
        .Long(hk::SPEED, 100)
        .Long(hk::X, 300)
        .Long(hk::Y, 400)
        .Long(hk::FORCEDUPDATE, 1)
        .Send(ScEmpty);  // 500 pixels at 100 a second: 5 s
    arrivals.clear();
    // Half of the 5000 ms, so both coordinates stand halfway, at 150 and 200. A query in the
    // middle of a move gives the current point and not the target.
    ferrule::RunFor(2500);
    const EDict half = Query(ScEmpty, SpBall);
    EXPECT_EQ(EDictGetLong(&half, hk::X), 150);
    EXPECT_EQ(EDictGetLong(&half, hk::Y), 200);
    EXPECT_TRUE(arrivals.empty());
    // Takes the total to 5500 ms, past the arrival at 5000, and the event must still carry the
    // exact arrival time.
    ferrule::RunFor(3000);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, hostmsg::kMoveDone);
    EXPECT_EQ(arrivals[0].name, SpBall);
    EXPECT_EQ(arrivals[0].time, started + 5000);
    const EDict there = Query(ScEmpty, SpBall);
    EXPECT_EQ(EDictGetLong(&there, hk::X), 300);
    EXPECT_EQ(EDictGetLong(&there, hk::Y), 400);
}

TEST_F(SceneModelTest, PathMoveFromAnEarlierStartTimeArrivesSooner) {
    LoadScene(ScEmpty);
    LoadSprite(ScEmpty, SpBall);
    // The clock is run on first so that now - 400 is a time that has really passed.
    ferrule::RunFor(1000);
    const std::uint32_t now = ferrule::Now();
    Request(hostmsg::kMoveAlongPath)
        .Name(hk::NAME, SpBall)
        .Long(STARTTIME, static_cast<std::int32_t>(now - 400))
        .Long(hk::SPEED, 100)
        .Long(hk::X, 100)
        .Long(hk::Y, 0)
        .Send(ScEmpty);
    arrivals.clear();
    ferrule::RunFor(1000);
    ASSERT_EQ(arrivals.size(), 1u);
    // The 100 pixels take 1000 ms counted from STARTTIME. With 400 ms of it already behind, the
    // arrival comes 600 ms from now.
    EXPECT_EQ(arrivals[0].time, now + 600);
}

TEST_F(SceneModelTest, MoveAtOnceEndsAPathMoveWithoutArrival) {
    LoadScene(ScEmpty);
    LoadSprite(ScEmpty, SpBall);
    Request(hostmsg::kMoveAlongPath)
        .Name(hk::NAME, SpBall)
        .Long(hk::SPEED, 10)
        .Long(hk::X, 100)
        .Long(hk::Y, 0)
        .Send(ScEmpty);
    Request(hostmsg::kMove).Name(hk::NAME, SpBall).Long(hk::X, 7).Long(NOTIFY, 0).Send(ScEmpty);
    arrivals.clear();
    // The path move would need 10 s for its 100 pixels at 10 a second; 20 s cover that, so a timer
    // left over would report an arrival or move the sprite away from 7.
    ferrule::RunFor(20000);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(scenes_->FindSprite(ScEmpty, SpBall)->x, 7);
}

TEST_F(SceneModelTest, SceneFileNamesTheReportPortAndPresentSprites) {
    LoadScene(PersonalSpace);
    ASSERT_FALSE(arrivals.empty());
    // The port comes from the scene's file, which names pPersonalSpace in place of the default
    // pScene.
    EXPECT_EQ(arrivals[0].port, pPersonalSpace);
    EXPECT_EQ(arrivals[0].message, hostmsg::kStart);
    // No load request was sent for this sprite: it is there because the file marks it as present,
    // and its width comes from the file too.
    const vellum::SpriteState* spot = scenes_->FindSprite(PersonalSpace, KoNameGet("SpHsKeysSpot"));
    ASSERT_NE(spot, nullptr);
    EXPECT_EQ(spot->width, 60);
    EXPECT_EQ(scenes_->FindSprite(PersonalSpace, KoNameGet("SpHsQMailMatte")), nullptr) << "loaded by the module";
}

TEST_F(SceneModelTest, PresentSpritesThatReportTheirLoadsDoSoAfterTheSceneStarts) {
    const NameAtom print = KoNameGet("PrintWordCards");
    LoadScene(print);
    // The turn that brings the start brings no loads yet; those follow on the turn after it, so a
    // handler sees the scene start first.
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, hostmsg::kStart);
    EXPECT_EQ(arrivals[0].port, pPersonalSpace);
    ferrule::RunFor(0);
    const std::vector<Arrival> loads = Arrived(hostmsg::kLoaded);
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[0].name, KoNameGet("PrintWordsTextColumn1"));
    EXPECT_EQ(loads[1].name, KoNameGet("PrintWordsTextColumn2"));
    EXPECT_EQ(loads[0].port, pPersonalSpace);
    // The personal space's present sprites report nothing.
    arrivals.clear();
    LoadScene(PersonalSpace);
    ferrule::RunFor(0);
    EXPECT_TRUE(Arrived(hostmsg::kLoaded).empty());
    // A scene unloaded right after its start reports no loads.
    arrivals.clear();
    // The first copy of the scene is taken away so that the load that follows begins afresh. The
    // next turn starts it, and the unload after that comes before the turn that would report its
    // sprites.
    Request(hostmsg::kUnload).Name(hk::NAME, print).Send(hk::AppPort);
    Request(hostmsg::kLoad).Name(hk::NAME, print).Send(hk::AppPort);
    ferrule::RunFor(0);
    Request(hostmsg::kUnload).Name(hk::NAME, print).Send(hk::AppPort);
    ferrule::RunFor(0);
    // Filtered by message because the starts and ends of both scenes arrive at the same port.
    EXPECT_TRUE(Arrived(hostmsg::kLoaded).empty());
}

TEST_F(SceneModelTest, ARecordingRaisesItsCuesWhileItPlaysAndNoneOnceItIsGone) {
    const NameAtom story = KoNameGet("StoryCorner");
    const NameAtom recording = KoNameGet("SndMoon1");
    LoadScene(story);
    arrivals.clear();
    Request(hostmsg::kLoad).Name(hk::SPRITENAME, recording).Long(NOTIFY, 0).Send(story);
    // The recording plays from its load, since ACTIVE is not set to 0. Its first cue falls within
    // 3300 ms; the second cue and the end come within the next 3000.
    ferrule::RunFor(3300);
    std::vector<Arrival> cues = Arrived(hostmsg::kCue);
    ASSERT_EQ(cues.size(), 1u);
    EXPECT_EQ(cues[0].name, recording);
    EXPECT_EQ(cues[0].port, pPersonalSpace);
    ferrule::RunFor(3000);
    EXPECT_EQ(Arrived(hostmsg::kCue).size(), 2u);
    EXPECT_EQ(Arrived(hostmsg::kFinished).size(), 1u);
    // Loaded again and removed before its first cue: no cue comes.
    arrivals.clear();
    Request(hostmsg::kLoad).Name(hk::SPRITENAME, recording).Long(NOTIFY, 0).Send(story);
    // Still before the first cue. The 6000 ms after the removal reach beyond the time at which the
    // whole recording had ended above, so a cue left behind would be seen.
    ferrule::RunFor(1000);
    Request(hostmsg::kRemove).Name(hk::NAME, recording).Send(story);
    ferrule::RunFor(6000);
    EXPECT_TRUE(Arrived(hostmsg::kCue).empty());
}

TEST_F(SceneModelTest, EndlessEffectNeverEnds) {
    LoadScene(PersonalSpace);
    arrivals.clear();
    LoadSprite(PersonalSpace, KoNameGet("SndZsAmbient"));  // plays at once, for ever
    ferrule::RunFor(60000);
    // The port is the scene's own, so the module's handler there also sees the load request itself.
    EXPECT_TRUE(Arrived(hostmsg::kFinished).empty());
    // The absence of an end event alone would also fit a sound that never began, so the state is
    // checked as well.
    EXPECT_TRUE(scenes_->FindSprite(PersonalSpace, KoNameGet("SndZsAmbient"))->effect.playing);
}

TEST_F(SceneModelTest, RemovedSpriteRaisesNothing) {
    LoadScene(ScEmpty);
    LoadSprite(ScEmpty, SpBall);
    PlayFx(ScEmpty, SpBall, Bounce);
    Request(hostmsg::kRemove).Name(hk::NAME, SpBall).Send(ScEmpty);
    // Cleared after the removal, so the check covers the time in which the effect would have
    // ended.
    arrivals.clear();
    ferrule::RunFor(2000);
    EXPECT_TRUE(arrivals.empty());
    EXPECT_EQ(scenes_->FindSprite(ScEmpty, SpBall), nullptr);
}

TEST_F(SceneModelTest, SoundAndMusicPortsKeepVolumesAndPlayMusic) {
    Request(hostmsg::kSet).Long(hk::VOLUME, 40).Send(hk::SoundPort);
    // The reply lives in the temporary builder, which lasts until the end of the full expression,
    // so taking its address inside the call is valid.
    EXPECT_EQ(EDictGetLong(&Request(hostmsg::kGet).Long(hk::VOLUME, 1).Send(hk::SoundPort), hk::VOLUME), 40);
    // The music volume still reads 100 after the sound volume was set to 40: the two ports keep
    // separate values.
    EXPECT_EQ(EDictGetLong(&Request(hostmsg::kGet).Long(hk::VOLUME, 1).Send(hk::MIDIPort), hk::VOLUME), 100);
    const NameAtom FILENAME = KoNameGet("FILENAME");
    const NameAtom theme = KoNameGet("MusTheme");
    Request(hostmsg::kPlay)
        .Name(FILENAME, KoNameGet("theme.mid"))
        .Name(hk::NAME, theme)
        .Long(KoNameGet("LOOP"), 0)
        .Name(hk::DESTPORT, pScene1)
        .Send(hk::MIDIPort);
    EXPECT_TRUE(sounds_->IsMusicPlaying(theme));
    // Runs for exactly the default length, so the end has to fall on the last moment of the run
    // and not after it.
    ferrule::RunFor(vellum::kDefaultMusicMs);
    ASSERT_EQ(arrivals.size(), 1u);
    // No scene is loaded in this test; the event goes to the port given as DESTPORT, with the file
    // name in FX.
    EXPECT_EQ(arrivals[0].port, pScene1);
    EXPECT_EQ(arrivals[0].fx, KoNameGet("theme.mid"));
    EXPECT_EQ(arrivals[0].end, 1);
    EXPECT_FALSE(sounds_->IsMusicPlaying(theme));
}

TEST_F(SceneModelTest, StoppedMusicEndsWithEndZero) {
    const NameAtom theme = KoNameGet("MusTheme");
    Request(hostmsg::kPlay)
        .Name(hk::NAME, theme)
        .Long(KoNameGet("LOOP"), 1)
        .Name(hk::DESTPORT, pScene1)
        .Send(hk::MIDIPort);
    ferrule::RunFor(60000);
    EXPECT_TRUE(arrivals.empty());  // a loop plays on
    // On the music port the piece is picked by NAME, the same name it was started with. The stop
    // is reported with END 0 on the next turn.
    Request(hostmsg::kStopSound).Name(hk::NAME, theme).Send(hk::MIDIPort);
    ferrule::RunFor(0);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].end, 0);
}

TEST_F(SceneModelTest, SoundFileExistsLooksBelowTheDataRoot) {
    const NameAtom FILENAME = KoNameGet("FILENAME");
    const NameAtom EXIST = KoNameGet("EXIST");
    // EXIST is sent as the opposite of the expected answer, here 0 for 1 and below 1 for 0, so a
    // request that nobody answered would fail. The lower-case path also shows that case is
    // ignored.
    EXPECT_EQ(EDictGetLong(&Request(hostmsg::kQuery)
                                .Text(FILENAME, "scenes/scxsdemo.json")
                                .Long(EXIST, 0)
                                .Send(hk::SoundPort),
                           EXIST),
              1);
    EXPECT_EQ(EDictGetLong(
                  &Request(hostmsg::kQuery).Text(FILENAME, "nothing.wav").Long(EXIST, 1).Send(hk::SoundPort),
                  EXIST),
              0);
    // A path that climbs out of the data root is answered with 0, whatever lies there.
    EXPECT_EQ(
        EDictGetLong(
            &Request(hostmsg::kQuery).Text(FILENAME, "../CMakeLists.txt").Long(EXIST, 1).Send(hk::SoundPort),
            EXIST),
        0);
}

// ---- Scene files ----------------------------------------------------------------------------------

TEST(SceneFile, ParsesEveryMember) {
    std::string error;
    // Members left out are part of the check too: SpTimer and SpMovie give a flag or two, and SpA
    // leaves out bitmap and video, which must then read as false.
    const auto file = vellum::ParseSceneFile(R"({"reportPort": "ScOwn", "width": 800, "height": 600,
        "effectDuration": 250, "locations": {"Home": {"x": 1, "y": 2}},
        "sprites": {"SpA": {"x": 3, "y": 4, "z": 5, "width": 6, "height": 7, "visible": false,
                            "interactive": false, "sound": true, "present": true, "duration": 900,
                            "effects": {"Talk": 1200, "Loop": -1}},
                    "SpTimer": {"bitmap": true}, "SpMovie": {"video": true, "plays": false}},
        "cues": [{"at": 0, "id": "SpFidget1"}, {"at": 2500, "id": "SpFidget2"}]})",
                                             &error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->report_port, "ScOwn");
    EXPECT_EQ(file->width, 800);
    EXPECT_EQ(file->effect_duration, 250);
    EXPECT_EQ(file->locations.at(KoNameGet("Home")).y, 2);
    const vellum::SpriteDefaults& a = file->sprites.at(KoNameGet("SpA"));
    EXPECT_EQ(a.z, 5);
    EXPECT_FALSE(a.visible);
    EXPECT_EQ(a.sound, true);
    EXPECT_TRUE(a.present);
    EXPECT_EQ(a.duration, 900);
    // A duration of -1 in the file means an effect without end; the parser refuses -2, as the next
    // test shows.
    EXPECT_EQ(a.effects.at(KoNameGet("Loop")), vellum::kEndlessEffect);
    EXPECT_FALSE(a.bitmap);
    EXPECT_FALSE(a.video);
    EXPECT_TRUE(file->sprites.at(KoNameGet("SpTimer")).bitmap);
    EXPECT_TRUE(file->sprites.at(KoNameGet("SpMovie")).video);
    EXPECT_FALSE(file->sprites.at(KoNameGet("SpMovie")).plays);
    ASSERT_EQ(file->cues.size(), 2u);
    // Cues keep the order of the file, so index 1 is the one at 2500.
    EXPECT_EQ(file->cues[1].at, 2500);
    EXPECT_EQ(file->cues[1].id, KoNameGet("SpFidget2"));
}

TEST(SceneFile, RefusesMalformedFiles) {
    // Apart from the first two, which are no JSON object at all, the texts are valid JSON with one
    // wrong member: a wrong type, an empty port name, a negative time, a missing cue field, or a
    // width of 99999999999, which does not fit in 32 bits.
    const char* bad[] = {
        "not json",
        "[1, 2]",
        R"({"width": "wide"})",
        R"({"reportPort": ""})",
        R"({"sprites": {"SpA": {"effects": {"Talk": -2}}}})",
        R"({"sprites": {"SpA": {"visible": 1}}})",
        R"({"locations": {"Home": 3}})",
        R"({"width": 99999999999})",
        R"({"sprites": {"SpA": {"bitmap": "yes"}}})",
        R"({"cues": {"at": 1}})",
        R"({"cues": [{"at": 1}]})",
        R"({"cues": [{"id": "SpA"}]})",
        R"({"cues": [{"at": -5, "id": "SpA"}]})",
        R"({"cues": [3]})",
    };
    for (const char* text : bad) {
        // Made anew for each text, so that a message left from an earlier refusal cannot satisfy
        // the check below.
        std::string error;
        EXPECT_FALSE(vellum::ParseSceneFile(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(SceneFile, FoundWithoutRegardToCase) {
    EXPECT_TRUE(vellum::FindSceneFile(SCENE_TEST_DATA_ROOT, "scxsdemo"));
    EXPECT_FALSE(vellum::FindSceneFile(SCENE_TEST_DATA_ROOT, "ScNoSuchScene"));
    // From the scenes folder this path would lead back to a file that exists, so its refusal shows
    // that a scene name may not contain a path.
    EXPECT_FALSE(vellum::FindSceneFile(SCENE_TEST_DATA_ROOT, "../scenes/ScXsDemo"));
}

}  // namespace

namespace {

// Scene files are held to the dictionaries' size limit: one of 120 MB is refused without being read.
TEST(SceneFileTest, AFileOverTheLimitIsRefusedUnread) {
    vellum::testing::TempFolder folder;
    const std::filesystem::path file = folder.path() / "ScHuge.json";
    vellum::testing::WriteText(file, "{}");
    // 120 << 20 is 125829120 bytes. Growing the file this way needs no buffer of that size in the
    // test; the added part reads as zeros.
    std::filesystem::resize_file(file, 120u << 20);
    std::string error;
    EXPECT_FALSE(vellum::ReadSceneFile(file, &error).has_value());
    // The message gives the limit and not the file's size, and it is built from the constant, so a
    // change of the limit does not break the test.
    EXPECT_EQ(error, "it is larger than " + std::to_string(vellum::kMaxDictionaryBytes) + " bytes");
    // Cutting the file back to 2 bytes leaves the original {}, which must now be accepted: the
    // size alone was the reason for the refusal, and an empty object is a valid scene file.
    std::filesystem::resize_file(file, 2);
    EXPECT_TRUE(vellum::ReadSceneFile(file, &error).has_value()) << error;
}

}  // namespace
