// The arcade hub against the stand-in host and the project's scene file: a quit from the dialog opened
// during the first back story plays Exit on a sound that is there, and its end quits.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>

#include "framework/scenes/arcade_hub.h"
#include "framework/shell/tests/scene_test_support.h"
#include "vellum/host/host_paths.h"
#include "vellum/host/host_runtime.h"

namespace {

class ArcadeHubHostTest : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        arcade_hub::ResetHubState();
        vellum::HostOptions options;
        options.data_root = vellum::kDefaultDataRoot;
        options.file_root = ::testing::TempDir();
        options.trace = &trace_;
        runtime_ = std::make_unique<vellum::HostRuntime>(options);
    }
    void TearDown() override {
        MainSceneFixture::TearDown();
        runtime_.reset();
    }

    std::ostringstream trace_;
    std::unique_ptr<vellum::HostRuntime> runtime_;
};

TEST_F(ArcadeHubHostTest, QuittingDuringTheFirstBackStoryEndsInAQuit) {
    auto owned = std::make_unique<ScUsMain>();
    ScUsMain* hub = owned.get();
    TheMainScene->SwitchScene(std::move(owned));
    ferrule::RunFor(300);
    ASSERT_EQ(TheMainScene->Current(), hub) << trace_.str();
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

}  // namespace
