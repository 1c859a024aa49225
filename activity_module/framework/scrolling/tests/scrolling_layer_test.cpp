// The scrolling layer: where its view may go and the moves it asks of the scene.
#include "framework/scrolling/scrolling_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "test_support/request_text.h"
#include "test_support/host_data_fixture.h"

namespace {

const NameAtom ScWide = KoNameGet("ScWide");
const NameAtom SpHill = KoNameGet("SpHill");
const NameAtom SpTree = KoNameGet("SpTree");

class ScrollingLayerTest : public ::testing::Test {
  protected:
    // Gives the recorded move requests as text in sending order, so a test checks targets, fields
    // and order in one comparison.
    std::vector<std::string> Moves() const { return RequestTexts(recorder.Requests(hostmsg::kMove)); }

    vellum::testing::HostData host;
    HostRecorder recorder;
};

TEST_F(ScrollingLayerTest, TheViewStaysWithinTheWorld) {
    struct Case {
        std::int32_t worldWidth;
        std::int32_t to;
        std::int32_t expected;
    };
    // The largest offset is the world width minus the view: 1000 - 640 = 360. A world of 300 is
    // widened to 640, which leaves no room to scroll.
    const Case cases[] = {
        {1000, 500, 360}, {1000, -20, 0}, {1000, 200, 200}, {640, 100, 0}, {300, 50, 0},
    };
    for (const Case& c : cases) {
        ScrollingLayer layer(ScWide, c.worldWidth);
        layer.ScrollTo(c.to, -15);
        EXPECT_EQ(layer.scrollX(), c.expected) << c.worldWidth << " " << c.to;
        EXPECT_EQ(layer.scrollY(), -15);  // the height is not limited
    }
    ScrollingLayer layer(ScWide);
    EXPECT_EQ(layer.worldWidth(), 640);
    // The view starts at 0, so a step to the left is held there.
    layer.ScrollBy(-50, 0);
    EXPECT_EQ(layer.scrollX(), 0);
}

TEST_F(ScrollingLayerTest, ScrollingMovesTheSpritesInUseToTheirScreenPositions) {
    ScrollingLayer layer(ScWide, 2000);
    layer.Add(SpHill, 700, 100);
    layer.Add(SpTree, 50, 20);
    EXPECT_TRUE(Moves().empty());  // added, not moved yet
    layer.ScrollTo(600, 10);
    // Screen position is world minus offset: 700 - 600 = 100 and 100 - 10 = 90 for the first
    // sprite. The second lands at 50 - 600 = -550, and its move is sent although it is outside the
    // view.
    EXPECT_EQ(Moves(), (std::vector<std::string>{"send ScWide 30020 NAME=SpHill X=100 Y=90 FORCEDUPDATE=1 NOTIFY=0",
                                                 "send ScWide 30020 NAME=SpTree X=-550 Y=10 FORCEDUPDATE=1 NOTIFY=0"}));
    recorder.Clear();
    layer.Remove(SpHill);
    layer.ScrollBy(10, 0);
    // The offset is now 610, so the tree goes to 50 - 610 = -560. The removed sprite gets no move.
    EXPECT_EQ(Moves(), (std::vector<std::string>{"send ScWide 30020 NAME=SpTree X=-560 Y=10 FORCEDUPDATE=1 NOTIFY=0"}));
    // The freed slot is the first taken again.
    layer.Add(SpHill, 0, 0);
    EXPECT_TRUE(layer.SlotInUse(0));
    // Reusing slot 0 leaves the highest slot at 1, where the tree still sits.
    EXPECT_EQ(layer.highestSlot(), 1);
}

TEST_F(ScrollingLayerTest, APlaceOnTheScreenStaysPutWhenTheViewIsRedrawn) {
    ScrollingLayer layer(ScWide, 1000);
    layer.Add(SpTree, 0, 0);
    layer.ScrollTo(250, 5);
    recorder.Clear();
    // The layer stores the world position (280, 45), that is the offset (250, 5) plus (30, 40).
    // The redraw subtracts the same offset, so both requests carry the same place.
    layer.MoveToScreen(SpTree, 30, 40);
    layer.ScrollBy(0, 0);
    EXPECT_EQ(Moves(), (std::vector<std::string>{"send ScWide 30020 NAME=SpTree X=30 Y=40 FORCEDUPDATE=1 NOTIFY=0",
                                                 "send ScWide 30020 NAME=SpTree X=30 Y=40 FORCEDUPDATE=1 NOTIFY=0"}));
    recorder.Clear();
    layer.MoveTo(SpTree, 300, 0);
    // MoveTo takes world coordinates: 300 - 250 = 50 and 0 - 5 = -5.
    EXPECT_EQ(Moves(), (std::vector<std::string>{"send ScWide 30020 NAME=SpTree X=50 Y=-5 FORCEDUPDATE=1 NOTIFY=0"}));
}

TEST_F(ScrollingLayerTest, AFullLayerTakesNoMoreSprites) {
    ScrollingLayer layer(ScWide, 1000);
    for (int i = 0; i < ScrollingLayer::kSlots; ++i) layer.Add(SpTree, i, 0);
    layer.Add(SpHill, 0, 0);
    // The add before this found no free slot and was dropped, so no slot matches the name and no
    // move is sent.
    layer.MoveTo(SpHill, 10, 10);
    EXPECT_TRUE(Moves().empty());
    EXPECT_EQ(layer.highestSlot(), ScrollingLayer::kSlots - 1);
}

}  // namespace
