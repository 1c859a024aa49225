// The arcade hub against the stand-in host and the project's scene file: a quit from the dialog opened
// during the first back story plays Exit on a sound that is there, and its end quits; the final page's
// dissolve draws every cell once through the host's draw requests and then says it is done.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/scenes/arcade_hub.h"
#include "test_support/hosted_scene_fixture.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "vellum/services/host_paths.h"

namespace {

class ArcadeHubHostTest : public HostedMainSceneFixture {
  protected:
    std::string DataRoot() const override { return vellum::kDefaultDataRoot; }
    void SetUp() override {
        HostedMainSceneFixture::SetUp();
        arcade_hub::ResetHubState();
    }
    ScUsMain* OpenHub() {
        auto owned = std::make_unique<ScUsMain>();
        ScUsMain* hub = owned.get();
        TheMainScene->SwitchScene(std::move(owned));
        ferrule::RunFor(300);
        return TheMainScene->Current() == hub ? hub : nullptr;
    }
    // The trace's notes of what the module drew into the final page, in order.
    std::vector<std::string> FinalPageDraws() const {
        std::vector<std::string> draws;
        std::istringstream lines(trace_.str());
        for (std::string line; std::getline(lines, line);) {
            const auto at = line.find("bitmap SpFinalPage drawn: ");
            if (at != std::string::npos) draws.push_back(line.substr(at + 26));
        }
        return draws;
    }
};

TEST_F(ArcadeHubHostTest, QuittingDuringTheFirstBackStoryEndsInAQuit) {
    ScUsMain* hub = OpenHub();
    ASSERT_NE(hub, nullptr) << trace_.str();
    ASSERT_TRUE(hub->backStoryShowing());
    Click("SpUsStop");
    ferrule::RunFor(300);
    ASSERT_TRUE(hub->quitDialogOpen());
    Click("SpUsSAOKBtn");
    ferrule::RunFor(3000);
    const std::string trace = trace_.str();
    EXPECT_NE(trace.find("SndMainSfx FX:name=Exit"), std::string::npos) << trace;
    EXPECT_TRUE(ferrule::QuitRequested()) << trace;
}

TEST_F(ArcadeHubHostTest, TheDissolveDrawsEveryCellOnceAndThenSaysItIsDone) {
    ScUsMain* hub = OpenHub();
    ASSERT_NE(hub, nullptr) << trace_.str();
    hub->SetUpDissolve();
    ASSERT_EQ(hub->dissolveCount(), ScUsMain::kDissolveCells);
    // The cells are each cell of the grid once, in a shuffled order.
    std::vector<std::int32_t> cells;
    for (std::int32_t i = 0; i < hub->dissolveCount(); ++i) cells.push_back(hub->dissolveCell(i));
    EXPECT_FALSE(std::is_sorted(cells.begin(), cells.end()));
    std::sort(cells.begin(), cells.end());
    for (std::int32_t i = 0; i < ScUsMain::kDissolveCells; ++i) ASSERT_EQ(cells[static_cast<std::size_t>(i)], i);

    // 12288 cells at 560 a frame: 21 full frames and one of 528, after which the frames draw nothing.
    ferrule::RunFor(50 * 30);
    const std::vector<std::string> draws = FinalPageDraws();
    ASSERT_EQ(draws.size(), 22u) << trace_.str();
    for (std::size_t i = 0; i + 1 < draws.size(); ++i) {
        EXPECT_EQ(draws[i], "560 rectangles in (158, 103, 143), 560 steps, updated") << i;
    }
    EXPECT_EQ(draws.back(), "528 rectangles in (158, 103, 143), 528 steps, updated");
    EXPECT_EQ(hub->dissolveNext(), ScUsMain::kDissolveCells);
    const std::string trace = trace_.str();
    EXPECT_NE(trace.find("post pScene msgDizDone delay=0 DELAY:long=100"), std::string::npos) << trace;
}

TEST_F(ArcadeHubHostTest, ADrawRequestWithoutADrawingObjectDrawsNothing) {
    ScUsMain* hub = OpenHub();
    ASSERT_NE(hub, nullptr) << trace_.str();
    hub->SetUpDissolve();
    EDict request;
    EDictInit(&request);
    EDictSetMsg(&request, hostmsg::kDraw);
    EDictSetName(&request, hostkey::NAME, KoNameGet("SpFinalPage"));
    ferrule::DeliverEvent(KoNameGet("pScene"), &request);
    EXPECT_EQ(hub->dissolveNext(), 0);
    EXPECT_FALSE(EDictHas(&request, hostkey::UPDATED));
}

}  // namespace
