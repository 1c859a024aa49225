// The arcade hub against the stand-in host and the project's scene file: a quit from the dialog opened
// during the first back story plays Exit on a sound that is there, and its end quits.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/scenes/arcade_hub.h"
#include "framework/shell/tests/hosted_scene_fixture.h"
#include "vellum/host/host_paths.h"

namespace {

class ArcadeHubHostTest : public HostedMainSceneFixture {
  protected:
    std::string DataRoot() const override { return vellum::kDefaultDataRoot; }
    void SetUp() override {
        HostedMainSceneFixture::SetUp();
        arcade_hub::ResetHubState();
    }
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
