// The poster of earned keys in the personal space, over the stand-in host and the project's data: the
// picture groups laid out from the student's keys, the spoken count, printing, and Back to the hub or,
// with five keys, to a new arcade hub.
#include "personal/poster/poster_activity.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "framework/scene/game_scene.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "personal/hub/personal_space_hub.h"
#include "test_support/host_recorder.h"
#include "test_support/hub_activity_fixture.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace {

NameAtom N(const char* text) {
    return KoNameGet(text);
}

int arcadeHubsMade = 0;
class ArcadeStandIn final : public GameScene {
  public:
    ArcadeStandIn() : GameScene(N("ScUsMain")) { ++arcadeHubsMade; }
};

class PosterTest : public HubActivityFixture {
  protected:
    PosterTest() : HubActivityFixture("Poster", "SpHsPosterMatte") {}
    void Register() override { RegisterPoster(); }
    void SetUp() override {
        HubActivityFixture::SetUp();
        arcadeHubsMade = 0;
        RegisterSceneClass(N("ScUsMain"), [] { return std::unique_ptr<GameScene>(std::make_unique<ArcadeStandIn>()); });
        TheMainScene = std::make_unique<MainScene>(N("pScene"));
    }
    void TearDown() override {
        TheMainScene.reset();
        RegisterSceneClass(N("ScUsMain"), nullptr);
        HubActivityFixture::TearDown();
    }
    // The keys earned, in order, by the activities named.
    void Earn(const std::vector<const char*>& activities) {
        toolbar_.keys = static_cast<std::int32_t>(activities.size());
        for (std::size_t i = 0; i < activities.size(); ++i) {
            char key[16];
            std::snprintf(key, sizeof key, "KEYACT%d", static_cast<int>(i + 1));
            student_.names[{N(key), N("GLOBAL")}] = N(activities[i]);
        }
    }
    // The sprite and position of slot i's picture ("SPRITE1i"), or "-" when the slot is empty.
    std::string Slot(int i) const {
        const vellum::SpriteState* picture = Sprite(("SPRITE1" + std::to_string(i)).c_str());
        if (picture == nullptr) return "-";
        return std::string(KoNameGetString(picture->sprite)) + "@" + std::to_string(picture->x) + "," +
               std::to_string(picture->y);
    }
};

TEST_F(PosterTest, NoKeysLeaveThePosterEmptyAndSayZero) {
    HostRecorder recorder;
    OpenActivity();
    EXPECT_EQ(CurrentHub()->state(), 8);
    EXPECT_EQ(Slot(0), "-");
    EXPECT_EQ(Played(recorder, "SndPosterDialog"), (std::vector<std::string>{"Zero"}));
}

TEST_F(PosterTest, EachKeyShowsTheGroupOfTheActivityThatEarnedItInItsSlot) {
    Earn({"ScMsMancala", "ScSsGnat", "ScMsMancala"});
    HostRecorder recorder;
    OpenActivity();
    EXPECT_EQ(Slot(0), "SpPoMancala@40,60");
    EXPECT_EQ(Slot(1), "SpPoGnat@240,60");
    EXPECT_EQ(Slot(2), "SpPoMancala@440,60");
    EXPECT_EQ(Slot(3), "-");
    // The texts beside the picture, at their offsets.
    const vellum::SpriteState* title = Sprite("SPRITE21");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->sprite, N("SpPoGnatTitle"));
    EXPECT_EQ(title->y, 60 + 84);
    ASSERT_NE(Sprite("SPRITE42"), nullptr);
    EXPECT_EQ(Sprite("SPRITE42")->sprite, N("SpPoMancalaStar"));
    EXPECT_EQ(Played(recorder, "SndPosterDialog"), (std::vector<std::string>{"Three"}));
}

TEST_F(PosterTest, AKeyWithoutAGroupLeavesItsSlotEmptyAndKeysPastTheSlotsAreNotLaidOut) {
    Earn({"ScSsGnat", "ScNowhere", "ScRsClock", "ScSsGnat", "ScSsGnat", "ScSsGnat", "ScSsGnat", "ScSsGnat",
          "ScSsGnat", "ScSsGnat", "ScSsGnat", "ScQsBugOff"});
    HostRecorder recorder;
    OpenActivity();
    EXPECT_EQ(Slot(1), "-");
    EXPECT_EQ(Slot(2), "SpPoClock@440,60");
    // Ten slots for twelve keys: the last two have no place.
    EXPECT_EQ(Slot(9), "SpPoGnat@540,320");
    EXPECT_EQ(Slot(10), "-");
    EXPECT_EQ(Slot(11), "-");
    // More than five keys are said as five.
    EXPECT_EQ(Played(recorder, "SndPosterDialog"), (std::vector<std::string>{"Five"}));
}

TEST_F(PosterTest, BackWithFewerThanFiveKeysReturnsToTheHubScene) {
    Earn({"ScSsGnat", "ScSsGnat", "ScSsGnat", "ScSsGnat"});
    OpenActivity();
    Play("click SpTcDoneBtn\nwait 1000\n");
    ASSERT_NE(CurrentHub(), nullptr);
    EXPECT_EQ(CurrentHub()->state(), 0);
    EXPECT_TRUE(HubSceneShown());
    EXPECT_EQ(toolbar_.keys, 4);
    EXPECT_EQ(arcadeHubsMade, 0);
}

TEST_F(PosterTest, BackWithFiveKeysClearsThemAndOpensANewArcadeHub) {
    Earn({"ScSsGnat", "ScSsGnat", "ScMsMancala", "ScSsGnat", "ScSsGnat"});
    OpenActivity();
    Play("click SpTcDoneBtn\nwait 500\n");
    EXPECT_EQ(toolbar_.keys, 0);
    EXPECT_EQ(arcadeHubsMade, 1);
    EXPECT_EQ(CurrentHub(), nullptr);
}

TEST_F(PosterTest, ClicksWhilePrintingDoNothing) {
    Earn({"ScSsGnat"});
    HostRecorder recorder;
    OpenActivity();
    Play("click SpPoPrintBtn\n");
    EXPECT_FALSE(Visible("SpTcDoneBtn"));
    // The host would not deliver a click on the hidden button: the click goes to the hub's port itself.
    EDict click;
    EDictInit(&click);
    EDictSetMsg(&click, hostmsg::kClick);
    EDictSetName(&click, hostkey::NAME, N("SpTcDoneBtn"));
    PM_PersonalSpace(&click);
    EXPECT_EQ(CurrentHub()->state(), 8);
    Play("wait 1000\n");
    const std::vector<RecordedRecord> prints = recorder.Requests(hostmsg::kPrint);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].delay, 500);
    EXPECT_EQ(EDictGetLong(&prints[0].record, hostkey::LANDSCAPE), 1);
    EXPECT_TRUE(Visible("SpTcDoneBtn"));
    Play("click SpTcDoneBtn\nwait 500\n");
    EXPECT_EQ(CurrentHub()->state(), 0);
}

}  // namespace
