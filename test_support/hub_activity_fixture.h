#pragma once
// A personal-space activity opened through the hub, over the whole stand-in host and the project's data:
// the hub made on its scene, a hot spot clicked to start the activity, scripts played as the player, and the
// activity's scene read back from the host's model. The toolbar and score client are doubles that keep
// the key count and the student's values.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "framework/scene/framework_links.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/older_scene_client.h"
#include "framework/scene_client/scene_client.h"
#include "personal/hub/personal_activity.h"
#include "test_support/student_doubles.h"
#include "personal/hub/personal_space_hub.h"
#include "test_support/host_recorder.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"
#include "vellum/services/input_script.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

class HubActivityFixture : public ::testing::Test {
  protected:
    // `scene`: the activity's host scene; `hotSpot`: the hub's sprite that starts it.
    HubActivityFixture(const char* scene, const char* hotSpot) : scene_(KoNameGet(scene)), hotSpot_(hotSpot) {}

    void SetUp() override {
        ferrule::Reset();
        SeedModuleRandom(11);
        older::SceneClient::ForgetCache();
        GlobalSceneClient.ResetCache();
        // A file area of each test's own: ctest runs the tests side by side.
        files_ = std::filesystem::path(::testing::TempDir()) /
                 ("hub-activity-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(files_);
        options_.trace = &trace_;
        options_.data_root = ACTIVITY_TEST_DATA_ROOT;
        options_.file_root = files_;
        runtime_ = std::make_unique<vellum::HostRuntime>(options_);
        Links() = FrameworkLinks{};
        Links().toolbar = &toolbar_;
        Links().scoreClient = &student_;
        Register();
    }
    void TearDown() override {
        // A fresh hub in place of the one left, then its Back button ends it.
        if (CurrentHub() != nullptr) OpenPersonalSpaceHub(0);
        if (CurrentHub() != nullptr) {
            EDict back;
            EDictInit(&back);
            EDictSetMsg(&back, hostmsg::kClick);
            EDictSetName(&back, hostkey::NAME, KoNameGet("SpUsGoBack"));
            PM_PersonalSpace(&back);
        }
        RegisterPersonalActivity(scene_, nullptr);
        Links() = FrameworkLinks{};
        runtime_.reset();
        ferrule::Reset();
        std::filesystem::remove_all(files_);
    }

    // The activity's registration call.
    virtual void Register() = 0;

    // Into the hub, then through the activity's hot spot.
    void OpenActivity() {
        GlobalSceneClient.LoadScene(KoNameGet("PersonalSpace"), 0);
        OpenPersonalSpaceHub(PersonalSpaceHub::kStartHub);
        Play("wait 500\nclick " + hotSpot_ + "\nwait 500\n");
    }
    void Play(const std::string& script) {
        std::istringstream in(script);
        vellum::PlayInputScript(vellum::ParseInputScript(in).events, runtime_->input_ports());
    }
    const vellum::SpriteState* Sprite(const char* sprite) const {
        return runtime_->scene_model().FindSprite(scene_, KoNameGet(sprite));
    }
    std::string TextOf(const char* sprite) const {
        const vellum::SpriteState* state = Sprite(sprite);
        return state == nullptr ? "?" : state->text.text;
    }
    NameAtom FxOf(const char* sprite) const {
        const vellum::SpriteState* state = Sprite(sprite);
        return state == nullptr ? 0 : state->effect.fx;
    }
    bool Visible(const char* sprite) const {
        const vellum::SpriteState* state = Sprite(sprite);
        return state != nullptr && state->visible;
    }
    // The effects played on a sprite (30044 requests), in order.
    static std::vector<std::string> Played(const HostRecorder& recorder, const char* sprite) {
        std::vector<std::string> cues;
        for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay)) {
            if (EDictGetName(&r.record, hostkey::NAME) == KoNameGet(sprite)) {
                cues.push_back(KoNameGetString(EDictGetName(&r.record, hostkey::FX)));
            }
        }
        return cues;
    }
    bool HubSceneShown() const {
        return runtime_->scene_model().FindSprite(KoNameGet("PersonalSpace"), KoNameGet("SpHsKeysSpot")) != nullptr;
    }

    NameAtom scene_;
    std::string hotSpot_;
    std::filesystem::path files_;
    std::ostringstream trace_;
    vellum::HostOptions options_;
    std::unique_ptr<vellum::HostRuntime> runtime_;
    KeyCountToolbar toolbar_;
    StudentValues student_;
};
