/*
 * Runs a mailbox against a simulated host: a click is built as a record, delivered to the port,
 * passed by a plain function to the routed mailbox, and followed by a run of host time so that its
 * effects can be read from the scene model, the trace or the file folder. The host lasts for one
 * test, while mailboxes can be replaced within it. A test visits the scene before it clicks or
 * reads sprites.
 */
#pragma once
// The mail's tests: a stand-in host over the project's data and a file area of the test's own, a
// mailbox that gets the messages of the personal-space port, and readers of what the host shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include "framework/scene/module_state.h"
#include "framework/scene_client/older_scene_client.h"
#include "framework/scene_client/scene_client.h"
#include "personal/mail/mail_data.h"
#include "personal/mail/mail_names.h"
#include "personal/mail/mail_reader.h"
#include "personal/mail/mail_writer.h"
#include "personal/mail/mailbox.h"
#include "test_support/host_data_fixture.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/host_runtime.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/trace_lines.h"

namespace mailtest {

inline NameAtom N(const char* text) {
    return KoNameGet(text);
}

inline const NameAtom kPort = N("pPersonalSpace");
inline const NameAtom kScene = N("Qmail");
// Not owned. The port handler is a plain function, so it finds the mailbox here; while this is
// null, messages are dropped but still reported as handled.
inline QmailMailbox* routed = nullptr;

inline bool ToMailbox(EDict* msg) {
    if (routed != nullptr) routed->OnMessage(msg);
    return true;
}

class MailTest : public ::testing::Test {
  protected:
    // A derived fixture that brings its own data must set dataRoot_ before calling this, because
    // the host is built here from the options.
    void SetUp() override {
        ferrule::Reset();
        older::SceneClient::ForgetCache();
        GlobalSceneClient.ResetCache();
        SetWriterIntroDue(true);
        options_.trace = &trace_;
        options_.data_root = dataRoot_;
        options_.file_root = files_.path();
        runtime_ = std::make_unique<vellum::HostRuntime>(options_);
        TheModule.studentProduct = N("product");
        TheModule.studentFolder = N("guest");
        TheModule.writeToFile = true;
        VlPortAttach(kPort, &ToMailbox);
        VlPortAttach(hostkey::TimerPortSeconds, &ToMailbox);
    }
    void TearDown() override {
        // Cleared first so that no message can reach a mailbox being destroyed; the mailbox then
        // goes before the host it talks to.
        routed = nullptr;
        mailbox_.reset();
        runtime_.reset();
        ferrule::Reset();
    }

    // A mailbox of this run (a new run has a new one) that gets the port's messages.
    QmailMailbox& NewMailbox() {
        // The file folder stays, so the new mailbox can load what the former one stored.
        // References to the former mailbox dangle from here on.
        routed = nullptr;
        mailbox_ = std::make_unique<QmailMailbox>();
        routed = mailbox_.get();
        return *mailbox_;
    }
    // The hub's mail hot spot: the mailbox enters its scene, which loads and starts.
    QmailMailbox& Visit() {
        // A mailbox that the test has already loaded or filled is kept.
        if (!mailbox_) NewMailbox();
        mailbox_->Start();
        Run(200);
        return *mailbox_;
    }
    void Run(std::uint32_t ms) { ferrule::RunFor(ms); }
    void Deliver(EDict record) {
        ferrule::DeliverEvent(kPort, &record);
        Run(150);
    }
    void Click(NameAtom sprite) {
        EDict click = FreshRecord(hostmsg::kClick);
        EDictSetName(&click, hostkey::NAME, sprite);
        Deliver(click);
    }
    void ClickAt(NameAtom sprite, std::int32_t index, std::int32_t line, std::int32_t x = 100,
                 std::int32_t y = 100) {
        EDict click = FreshRecord(hostmsg::kClick);
        EDictSetName(&click, hostkey::NAME, sprite);
        if (index >= 0) EDictSetLong(&click, mailname::INDEX, index);
        if (line >= 0) EDictSetLong(&click, mailname::LINE, line);
        EDictSetLong(&click, hostkey::X, x);
        EDictSetLong(&click, hostkey::Y, y);
        Deliver(click);
    }
    const vellum::SpriteState* Sprite(NameAtom name) const {
        // Null when the scene has no such sprite.
        return runtime_->scene_model().FindSprite(kScene, name);
    }
    std::string TextOf(NameAtom name) const {
        const vellum::SpriteState* sprite = Sprite(name);
        return sprite == nullptr ? "(none)" : sprite->text.text;
    }
    const std::filesystem::path& fileRoot() const { return files_.path(); }

    std::filesystem::path dataRoot_ = MAIL_TEST_DATA_ROOT;
    vellum::testing::TempFolder files_;
    std::ostringstream trace_;
    vellum::HostOptions options_;
    std::unique_ptr<vellum::HostRuntime> runtime_;
    std::unique_ptr<QmailMailbox> mailbox_;
};

}  // namespace mailtest
