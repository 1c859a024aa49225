// The message board in the personal space, over the stand-in host and the project's data: pieces
// copied from the palette and dragged onto the message area or off it, the page arrows, the hints in
// turn, the idle prompts, presses too close together, the copy limit, printing and Back.
#include "personal/message_board/message_board_activity.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "personal/hub/personal_space_hub.h"
#include "test_support/host_recorder.h"
#include "test_support/hub_activity_fixture.h"
#include "vellum/services/scene_model.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace {

NameAtom N(const char* text) {
    return KoNameGet(text);
}

class MessageBoardTest : public HubActivityFixture {
  protected:
    MessageBoardTest() : HubActivityFixture("MessageBoard", "SpHsMessageMatte") {}
    void Register() override { RegisterMessageBoard(); }
    void SetUp() override {
        HubActivityFixture::SetUp();
        ForgetMessageBoardVisits();
        OpenActivity();
    }
    const vellum::SceneState& Board() const { return *runtime_->scene_model().FindScene(scene_); }
    // The copies of a palette piece on the scene, as "#N@z".
    std::vector<std::string> Copies(const char* piece) const {
        std::vector<std::string> copies;
        for (const auto& [name, sprite] : Board().sprites) {
            if (sprite.sprite == N(piece) && name != N(piece)) {
                copies.push_back("#" + std::to_string(name) + "@" + std::to_string(sprite.z));
            }
        }
        return copies;
    }
    // The name under which the script addresses the dragged copy.
    std::string Dragged() const { return "#" + std::to_string(Board().following); }
    static std::vector<std::string> HintsLoaded(const HostRecorder& recorder) {
        std::vector<std::string> hints;
        for (const RecordedRecord& r : recorder.Requests(hostmsg::kLoad)) {
            const char* name = KoNameGetString(EDictGetName(&r.record, hostkey::SPRITENAME));
            if (name != nullptr && std::string(name).rfind("SndZQ1Message", 0) == 0) hints.push_back(name + 13);
        }
        return hints;
    }
};

TEST_F(MessageBoardTest, APressedPaletteCopyDroppedInsideTheAreaStaysAndOneOutsideGoes) {
    ASSERT_EQ(CurrentHub()->state(), 3);
    ASSERT_NE(Sprite("SpMbCat"), nullptr);
    EXPECT_EQ(Sprite("SpMbCat")->z, 45);
    HostRecorder recorder;
    Play("press SpMbCat 575 90\nwait 300\n");
    ASSERT_NE(Board().following, 0);
    EXPECT_EQ(Board().follow_dx, -15);
    EXPECT_EQ(Board().follow_dy, -20);
    EXPECT_EQ(Copies("SpMbCat"), (std::vector<std::string>{Dragged() + "@5"}));
    EXPECT_EQ(Played(recorder, "SndMessageSndFX"), (std::vector<std::string>{"Pickup"}));
    const std::string first = Dragged();
    // Let go on the area's bottom-right corner: it stays, above the palette.
    Play("click " + first + " 520 400\nwait 300\n");
    EXPECT_EQ(Board().following, 0);
    EXPECT_EQ(Copies("SpMbCat"), (std::vector<std::string>{first + "@62"}));
    // A second copy let go one pixel outside goes again.
    Play("press SpMbCat 575 90\nwait 300\n");
    const std::string second = Dragged();
    ASSERT_NE(second, first);
    Play("click " + second + " 521 400\nwait 300\n");
    EXPECT_EQ(Copies("SpMbCat"), (std::vector<std::string>{first + "@62"}));
    // The copy on the board lifted and dropped on the trash can goes too.
    Play("press " + first + " 300 300\nwait 300\nin SpMbTrashCan\nclick SpMbTrashCan 420 450\nwait 300\n");
    EXPECT_TRUE(Copies("SpMbCat").empty());
}

TEST_F(MessageBoardTest, TheHundredAndSeventyFirstCopyIsRefusedUntilOneIsLifted) {
    for (int i = 0; i < MessageBoardActivity::kMaxPieces; ++i) {
        Play("press SpMbCat 575 90\nwait 250\n");
        Play("click " + Dragged() + " 100 100\nwait 10\n");
    }
    ASSERT_EQ(Copies("SpMbCat").size(), 170u);
    HostRecorder recorder;
    Play("press SpMbCat 575 90\nwait 250\n");
    EXPECT_EQ(Board().following, 0);
    EXPECT_EQ(Copies("SpMbCat").size(), 170u);
    EXPECT_EQ(Played(recorder, "SndMessageBoardDialog"), (std::vector<std::string>{"Max"}));
    // One lifted off the board makes room: it is dropped off the area and a new copy can be made.
    const std::string placed = Copies("SpMbCat").front().substr(0, Copies("SpMbCat").front().find('@'));
    Play("press " + placed + " 100 100\nwait 250\nclick " + placed + " 600 10\nwait 250\n");
    EXPECT_EQ(Copies("SpMbCat").size(), 169u);
    Play("press SpMbCat 575 90\nwait 250\n");
    EXPECT_NE(Board().following, 0);
}

TEST_F(MessageBoardTest, ASecondPressWithinTwoHundredMillisecondsIsIgnored) {
    Play("press SpMbDog 570 150\nwait 150\npress SpMbFish 570 220\nwait 300\n");
    EXPECT_EQ(Copies("SpMbDog").size(), 1u);
    EXPECT_TRUE(Copies("SpMbFish").empty());
}

TEST_F(MessageBoardTest, TheArrowsTurnThePalettePagesRoundAndLeaveTheBoardAsItIs) {
    Play("press SpMbCat 575 90\nwait 300\n");
    ASSERT_NE(Board().following, 0);
    const std::string copy = Dragged();
    Play("click " + copy + " 100 100\nwait 300\nclick SpMbLeftArrow\nwait 100\n");
    EXPECT_EQ(Sprite("SpMbCat"), nullptr);
    EXPECT_NE(Sprite("SpMbHello"), nullptr);  // from the first page back to the last
    Play("click SpMbRightArrow\nwait 100\nclick SpMbRightArrow\nwait 100\n");
    EXPECT_NE(Sprite("SpMbSun"), nullptr);
    EXPECT_EQ(Copies("SpMbCat"), (std::vector<std::string>{copy + "@62"}));
}

TEST_F(MessageBoardTest, HintsFollowEachOtherByNumberThroughThirtySevenAndBackToOne) {
    HostRecorder recorder;
    // The board drew its first hint at random; play until 37 has come round.
    std::vector<std::string> hints;
    for (int i = 0; i < 40; ++i) Play("click SpMbHintBtn\nwait 10\n");
    hints = HintsLoaded(recorder);
    ASSERT_EQ(hints.size(), 40u);
    for (std::size_t i = 1; i < hints.size(); ++i) {
        const int before = std::stoi(hints[i - 1]);
        EXPECT_EQ(std::stoi(hints[i]), before == 37 ? 1 : before + 1);
    }
    EXPECT_NE(std::find(hints.begin(), hints.end(), "37"), hints.end());
}

TEST_F(MessageBoardTest, IdlePromptsComeOnlyToAnIdlePlayerAndNotWhileAHintIsPending) {
    HostRecorder recorder;
    Play("wait 21000\n");
    EXPECT_EQ(Played(recorder, "SndMessageBoardDialog").size(), 1u);
    // A hint sets the count to -300 until its sound ends. Take the sound away before its end: the count
    // then passes -280, -260 and -240 with no prompt.
    Play("click SpMbHintBtn\nwait 10\n");
    const NameAtom hint = EDictGetName(&recorder.Requests(hostmsg::kLoad).back().record, hostkey::SPRITENAME);
    recorder.Clear();
    Play("post MessageBoard 30004 NAME=" + std::string(KoNameGetString(hint)) + "\nwait 65000\n");
    EXPECT_EQ(Sprite(KoNameGetString(hint)), nullptr);
    // The stop of the board's speech is the only thing said to it.
    EXPECT_TRUE(Played(recorder, "SndMessageBoardDialog").empty());
}

TEST_F(MessageBoardTest, PrintingPrintsTheMessageAreaWithoutTheTrashCan) {
    HostRecorder recorder;
    Play("click SpMbPrintBtn\n");
    EXPECT_FALSE(Visible("SpMbTrashCan"));
    Play("wait 1000\n");
    const std::vector<RecordedRecord> prints = recorder.Requests(hostmsg::kPrint);
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].delay, 500);
    EXPECT_EQ(EDictGetLong(&prints[0].record, hostkey::X), 20);
    EXPECT_EQ(EDictGetLong(&prints[0].record, hostkey::WIDTH), 500);
    EXPECT_EQ(EDictGetLong(&prints[0].record, hostkey::HEIGHT), 380);
    EXPECT_TRUE(Visible("SpMbTrashCan"));
}

TEST_F(MessageBoardTest, BackLeavesForTheHubScene) {
    Play("click SpUsGoBack\nwait 1000\n");
    EXPECT_EQ(CurrentHub()->state(), 0);
    EXPECT_TRUE(HubSceneShown());
}

}  // namespace
