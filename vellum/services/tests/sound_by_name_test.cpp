// Sounds asked for by name on AppPort (the lip-synchronised sounds of the sequence player): each is a
// sound of the scene that lists it, never a scene of its own; it plays at once, raises its lip cues on
// the module's main port while it plays, ends with 30033, and 30059 of its name takes it out again. And
// a text set anew starts without the colours of parts of the old one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_support/host_data_fixture.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/port_router.h"
#include "vellum/services/scene_model.h"
#include "wire/edict.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/scene_port_keys.h"

namespace {

namespace hk = hostkey;

NameAtom N(const char* text) {
    return KoNameGet(text);
}

// The collectors fill in only what the tests compare: CollectMain leaves name at 0, CollectScene
// leaves id at 0.
struct Arrival {
    std::uint16_t message;
    NameAtom name;
    std::int32_t id;
    std::uint32_t time;
};
// The handlers are attached as plain function pointers and cannot reach the fixture, so what they
// receive is gathered in these globals, which SetUp empties.
std::vector<Arrival> atMain;
std::vector<Arrival> atScene;

bool CollectMain(EDict* record) {
    atMain.push_back(Arrival{EDictGetMsg(record), 0, EDictGetLong(record, hk::ID), EDictGetTime(record)});
    return true;
}
bool CollectScene(EDict* record) {
    atScene.push_back(Arrival{EDictGetMsg(record), EDictGetName(record, hk::NAME), 0, EDictGetTime(record)});
    return true;
}

// A test begins with the scene ScMail loaded and the clock 100 past that load. Sounds are then
// asked for through AppPort, and the outcome is read from the model, the two arrival lists and the
// notes.
class SoundByNameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        atMain.clear();
        atScene.clear();
        // The file has to be there before ScMail is asked for below. The sound lasts 1000, so its
        // cues at 100 and 400 fall inside it and the one at 2000 falls after its end.
        vellum::testing::WriteText(folder_.path() / "scenes" / "ScMail.json", R"({"reportPort": "pMail",
            "sprites": {"SndLips": {"duration": 1000, "lipCues": [{"at": 100, "id": 3}, {"at": 400, "id": 7},
                                                             {"at": 2000, "id": 9}]},
                        "SpLetter": {"present": true}}})");
        app_ = std::make_unique<vellum::PortRouter>(hk::AppPort);
        scenes_ = std::make_unique<vellum::SceneModel>(
            *app_, folder_.path(), folder_.path() / "files", nullptr,
            [this](std::string_view text) { notes_.emplace_back(text); });
        VlPortAttach(N("PM_Main"), &CollectMain);
        VlPortAttach(N("pMail"), &CollectScene);
        Request(hostmsg::kLoad, N("ScMail"));
        // Whatever the load itself sends to pMail can arrive during this run; clearing afterwards
        // leaves in atScene only what the test causes.
        ferrule::RunFor(100);
        atScene.clear();
    }
    void TearDown() override {
        // The model's note callback writes to notes_, which is declared after scenes_ and would be
        // destroyed before it. Releasing the model here keeps a late note from reaching a dead
        // vector.
        scenes_.reset();
        ferrule::Reset();
    }
    // The record is sent, not posted, so the request has been handled when this returns; the tests
    // look at the model straight afterwards without running the clock.
    static void Request(std::uint16_t message, NameAtom name) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        EDictSetName(&record, hk::NAME, name);
        VlPortSend(hk::AppPort, &record);
    }

    // Declared first and so destroyed last, after the model that was given paths inside it.
    vellum::testing::TempFolder folder_;
    std::unique_ptr<vellum::PortRouter> app_;
    std::unique_ptr<vellum::SceneModel> scenes_;
    std::vector<std::string> notes_;
};

TEST_F(SoundByNameTest, ASoundLoadedByNamePlaysInItsSceneWithItsLipCuesAndEnds) {
    // Read before the request so that cue times count from the load. The first cue must come
    // exactly 100 later, which shows that loading alone starts the sound.
    const std::uint32_t start = ferrule::Now();
    Request(hostmsg::kLoad, N("SndLips"));
    EXPECT_EQ(scenes_->FindScene(N("SndLips")), nullptr) << "no scene of that name";
    ASSERT_NE(scenes_->FindSprite(N("ScMail"), N("SndLips")), nullptr);
    ferrule::RunFor(3000);
    std::vector<std::int32_t> ids;
    for (const Arrival& a : atMain) {
        if (a.message == hostmsg::kCue) ids.push_back(a.id);
    }
    // The cue after the sound's end never comes.
    EXPECT_EQ(ids, (std::vector<std::int32_t>{3, 7}));
    ASSERT_FALSE(atMain.empty());
    // This takes the first arrival of whatever kind, without the kCue filter used above, so
    // nothing else may reach the main port before the first cue.
    EXPECT_EQ(atMain[0].time - start, 100u);
    // Exactly one record may reach the scene's report port: the end of the sound, carrying the
    // sound's name and not the scene's.
    ASSERT_EQ(atScene.size(), 1u);
    EXPECT_EQ(atScene[0].message, hostmsg::kFinished);
    EXPECT_EQ(atScene[0].name, N("SndLips"));
}

TEST_F(SoundByNameTest, UnloadingTheSoundByNameTakesItOutAndItsCuesWithIt) {
    Request(hostmsg::kLoad, N("SndLips"));
    // Stopping at 200 lets the cue at 100 through and leaves the one at 400 waiting. The later run
    // of 3000 passes 400, so a cue that outlived the unload would raise the count to 2.
    ferrule::RunFor(200);
    Request(hostmsg::kUnload, N("SndLips"));
    EXPECT_EQ(scenes_->FindSprite(N("ScMail"), N("SndLips")), nullptr);
    EXPECT_NE(scenes_->FindScene(N("ScMail")), nullptr) << "its scene stays";
    ferrule::RunFor(3000);
    int cues = 0;
    for (const Arrival& a : atMain) cues += a.message == hostmsg::kCue ? 1 : 0;
    EXPECT_EQ(cues, 1) << "only the cue before the unload";
    // Only the last note is looked at, so the run after the unload must not add a different one.
    EXPECT_NE(notes_.back().find("unloaded"), std::string::npos);
}

// SndElsewhere is missing from ScMail's sprites, yet it must become a sprite there. ScNext has no
// scene file in the folder either, but it becomes a scene.
TEST_F(SoundByNameTest, ASndNameThatNoSceneListsJoinsTheSceneOnShowAndOtherNamesAreScenes) {
    Request(hostmsg::kLoad, N("SndElsewhere"));
    EXPECT_EQ(scenes_->FindScene(N("SndElsewhere")), nullptr);
    EXPECT_NE(scenes_->FindSprite(N("ScMail"), N("SndElsewhere")), nullptr);
    Request(hostmsg::kLoad, N("ScNext"));
    EXPECT_NE(scenes_->FindScene(N("ScNext")), nullptr);
}

TEST_F(SoundByNameTest, ANewTextStartsWithoutTheColoursOfTheOld) {
    EDict colour;
    EDictInit(&colour);
    EDictSetMsg(&colour, hostmsg::kSet);
    EDictSetName(&colour, hk::NAME, N("SpLetter"));
    EDictSetLong(&colour, hk::FG_RED, 255);
    EDictSetLong(&colour, scenekey::SENTENCE, 2);
    VlPortSend(N("ScMail"), &colour);
    // The record is used again with NAME and FG_RED still in it. SENTENCE has to go, so that the
    // second request colours by character index alone.
    EDictRemove(&colour, scenekey::SENTENCE);
    EDictSetLong(&colour, hk::INDEX, 1);
    VlPortSend(N("ScMail"), &colour);
    // The pointer is kept across the next request and the new state is read through it, so setting
    // a text must change the sprite in place.
    const vellum::SpriteState* letter = scenes_->FindSprite(N("ScMail"), N("SpLetter"));
    ASSERT_NE(letter, nullptr);
    EXPECT_EQ(letter->text.sentence_colours.size(), 1u);
    EXPECT_EQ(letter->text.index_colours.size(), 1u);
    EDict text;
    EDictInit(&text);
    EDictSetMsg(&text, hostmsg::kSet);
    EDictSetName(&text, hk::NAME, N("SpLetter"));
    EDictSetString(&text, hk::TEXT, "Dear Nova,");
    VlPortSend(N("ScMail"), &text);
    EXPECT_TRUE(letter->text.sentence_colours.empty());
    EXPECT_TRUE(letter->text.index_colours.empty());
    EXPECT_EQ(letter->text.text, "Dear Nova,");
}

}  // namespace
