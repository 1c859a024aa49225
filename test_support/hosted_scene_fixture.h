#pragma once
// The main scene's test fixture over the whole stand-in host.
#include <memory>
#include <sstream>
#include <string>

#include "test_support/scene_test_support.h"
#include "vellum/services/host_runtime.h"

// The same over the whole stand-in host: scenes load and unload through AppPort, and their starts and
// ends come back from the host on pScene.
class HostedMainSceneFixture : public MainSceneFixture {
  protected:
    void SetUp() override {
        MainSceneFixture::SetUp();
        vellum::HostOptions options;
        options.data_root = DataRoot();
        options.file_root = ::testing::TempDir();
        options.trace = &trace_;
        runtime_ = std::make_unique<vellum::HostRuntime>(options);
    }
    void TearDown() override {
        MainSceneFixture::TearDown();
        runtime_.reset();
    }

    // The host's data root: an empty folder, unless a test plays on the project's data set.
    virtual std::string DataRoot() const { return ::testing::TempDir(); }

    std::ostringstream trace_;
    std::unique_ptr<vellum::HostRuntime> runtime_;
};
