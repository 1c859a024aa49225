#pragma once
// A personal-space activity against the stand-in host: a copy of the project's data set that a test
// may change before the session starts (ACTIVITY_TEST_DATA_ROOT names the original), a file area of
// the test's own, and a stand-in for the hub that hands the activity every message of the hub's port
// and every second. The activity is made as the hub makes it, after the host is up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/scene_client/older_scene_client.h"
#include "framework/scene_client/scene_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/host_recorder.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"
#include "vellum/services/input_script.h"

template <typename Activity>
class ActivityHostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ferrule::Reset();
        older::SceneClient::ForgetCache();
        GlobalSceneClient.ResetCache();
        // A folder of each test's own, named by its suite as well: ctest runs tests side by side, and two
        // activities' tests may share a test name.
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        files_ = std::filesystem::path(::testing::TempDir()) /
                 ("activity_" + std::string(test->test_suite_name()) + "_" + test->name());
        std::filesystem::remove_all(files_);
        std::filesystem::create_directories(files_ / "area");
        data_ = files_ / "data";
        std::filesystem::copy(ACTIVITY_TEST_DATA_ROOT, data_, std::filesystem::copy_options::recursive);
    }
    void TearDown() override {
        activity.reset();
        runtime_.reset();
        ferrule::Reset();
    }

    // Replaces (or adds) a file of the data copy; before Start().
    void Write(const std::string& name, const std::string& json) { std::ofstream(data_ / name) << json; }
    // A dictionary of one table whose rows each hold `field`.
    static std::string Table(const char* field, const std::vector<std::string>& values) {
        std::string forms;
        for (const std::string& v : values) forms += (forms.empty() ? "\"" : ", \"") + v + "\"";
        return std::string("{\"TEMPLATE\": [\"") + field + "\"], \"FORMS\": [" + forms + "]}";
    }

    // Starts the host, makes the activity and lets its scene start.
    void Start() {
        options_.trace = &trace_;
        options_.data_root = data_;
        options_.file_root = files_ / "area";
        runtime_ = std::make_unique<vellum::HostRuntime>(options_);
        VlPortAttach(KoNameGet("pPersonalSpace"), &ToActivity);
        VlPortAttach(hostkey::TimerPortSeconds, &ToActivity);
        activity = std::make_unique<Activity>();
        Play("wait 200\n");
    }
    void Play(const std::string& script) {
        std::istringstream in(script);
        vellum::PlayInputScript(vellum::ParseInputScript(in).events, runtime_->input_ports());
    }
    const vellum::SpriteState* Sprite(const char* scene, const char* sprite) const {
        return runtime_->scene_model().FindSprite(KoNameGet(scene), KoNameGet(sprite));
    }
    bool SceneLoaded(const char* scene) const { return runtime_->scene_model().FindScene(KoNameGet(scene)) != nullptr; }
    // The printed pages of the file area, in order.
    std::vector<std::string> Printed() const {
        std::vector<std::string> pages;
        for (int n = 1;; ++n) {
            const std::string number = std::to_string(n);
            const auto file = files_ / "area" / "printed" / ("job-" + std::string(4 - number.size(), '0') + number + ".txt");
            if (!std::filesystem::exists(file)) break;
            std::ifstream in(file);
            pages.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        return pages;
    }

    // The loads and unloads asked of AppPort, as "30059 NAME", in order.
    static std::vector<std::string> AppSceneRequests(const HostRecorder& recorder) {
        std::vector<std::string> asked;
        for (const RecordedRecord& r : recorder.Requests()) {
            if (r.port == hostkey::AppPort && (r.message() == hostmsg::kUnload || r.message() == hostmsg::kLoad)) {
                asked.push_back(std::to_string(r.message()) + " " +
                                KoNameGetString(EDictGetName(&r.record, hostkey::NAME)));
            }
        }
        return asked;
    }

    static inline std::unique_ptr<Activity> activity;

    std::filesystem::path files_, data_;
    std::ostringstream trace_;
    vellum::HostOptions options_;
    std::unique_ptr<vellum::HostRuntime> runtime_;

  private:
    static bool ToActivity(EDict* msg) {
        if (activity) activity->OnMessage(msg);
        return true;
    }
};
