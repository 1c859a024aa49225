// The main scene against the stand-in host's own scene model: scenes load and unload through AppPort,
// and their starts and ends come back from the host on pScene.
#include <gtest/gtest.h>

#include "framework/scene/framework_services.h"
#include "test_support/hosted_scene_fixture.h"

namespace {

class SceneSwitchHostTest : public HostedMainSceneFixture {};

TEST_F(SceneSwitchHostTest, ScenesStartAndEndThroughTheHost) {
    SceneLog& first = NewLog();
    SceneLog& second = NewLog();
    TheMainScene->SwitchScene(Make("ScFirst", &first));
    ferrule::RunFor(100);
    ASSERT_EQ(first.Count(hostmsg::kStart), 1) << trace_.str();
    EXPECT_FALSE(IsPaused());

    const NameAtom hello = N("msgHello");
    ASSERT_NE(PostToScene(hello, 120), nullptr);
    ferrule::RunFor(200);
    EXPECT_EQ(first.Count(hello), 1);

    TheMainScene->SwitchScene(Make("ScSecond", &second));
    EXPECT_EQ(first.destroyed, 0) << "the old scene lives until the host ends it";
    ferrule::RunFor(200);
    EXPECT_EQ(first.Count(hostmsg::kEnd), 1) << trace_.str();
    EXPECT_EQ(first.destroyed, 1);
    EXPECT_EQ(second.Count(hostmsg::kStart), 1);
    EXPECT_EQ(TheMainScene->GetCurrentSceneName(), N("ScSecond"));
    EXPECT_EQ(TheMainScene->Pending(), nullptr);

    const std::string trace = trace_.str();
    EXPECT_NE(trace.find("event pScene 30041"), std::string::npos) << trace;
    EXPECT_NE(trace.find("post AppPort 30013 delay=0 NAME:name=ScSecond"), std::string::npos) << trace;
}

}  // namespace
