/*
 * Runs the poster scene from load to exit, driven by the messages passed to OnMessage. The
 * constructor loads the scene and reads the names of the two buttons; the start message then lays
 * out the picture groups and plays the spoken count. Ticks raise an idle counter that leads to
 * prompts, and a click resets it. Printing spans several messages: OnClick sets printing_ and
 * hides the buttons, and the print-done message undoes both. Back leaves either through the hub's
 * scene or, with enough keys, through a scene switch.
 */
#include "personal/poster/poster_activity.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "framework/scene/framework_links.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "host/host_request.h"
#include "personal/hub/personal_names.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/nav_port_keys.h"
#include "wire/ports/scene_port_keys.h"

namespace hk = hostkey;

namespace {

// Names owned by other units are held by reference, so their value is read at use and not copied
// while this unit's globals are being initialized.
const NameAtom& Poster = personal_names::Poster;
const NameAtom P_DATA = KoNameGet("P_DATA");
const NameAtom& BackButton = personal_names::BackButton;
const NameAtom& PrintButton = personal_names::PrintButton;
const NameAtom& ACTIVITY = navkey::ACTIVITY;
const NameAtom TEXT1 = KoNameGet("TEXT1");
const NameAtom TEXT2 = KoNameGet("TEXT2");
const NameAtom TEXT3 = KoNameGet("TEXT3");
const NameAtom LOCATIONS = KoNameGet("LOCATIONS");
// Entry t holds the offset of text t as a list of dx and dy; the order must match the texts array
// in LayOutKeys.
const std::array<NameAtom, 3> kTextOffsets = {KoNameGet("TEXT1OFFSET"), KoNameGet("TEXT2OFFSET"),
                                              KoNameGet("TEXT3OFFSET")};
const NameAtom& GLOBAL = names::GLOBAL;
const NameAtom& KEY_COUNT = names::KEY_COUNT;
const NameAtom SndPosterDialog = KoNameGet("SndPosterDialog");
const NameAtom SpTcDoneBtn = KoNameGet("SpTcDoneBtn");
const NameAtom& highlight = personal_names::highlight;
const NameAtom& NEWPRINT = scenekey::NEWPRINT;
// The spoken counts; more than five keys are said as five. Addresses: Zero is interned by the hub's
// names, another unit.
const NameAtom One = KoNameGet("One");
const NameAtom Two = KoNameGet("Two");
const NameAtom Three = KoNameGet("Three");
const NameAtom Four = KoNameGet("Four");
const NameAtom Five = KoNameGet("Five");
// Indexed by the number of keys, so the order matters and the last entry also serves larger
// counts.
const std::array<const NameAtom*, 6> kCounts = {&personal_names::Zero, &One, &Two, &Three, &Four, &Five};

constexpr std::int32_t kIdlePromptEvery = 20;
constexpr std::int32_t kLastIdlePrompt = 60;

// Without a toolbar the count is zero: nothing is laid out, "Zero" is spoken and Back takes the
// ordinary way to the hub.
std::int32_t KeyCount() {
    ToolbarLink* toolbar = Links().toolbar;
    return toolbar == nullptr ? 0 : toolbar->GetKeyCount();
}

// The format must take exactly one int: "KEYACT%d" with 3 gives the name KEYACT3.
NameAtom Numbered(const char* format, int number) {
    char name[32];
    std::snprintf(name, sizeof name, format, number);
    return KoNameGet(name);
}

std::unique_ptr<PersonalActivity> MakePoster() {
    return std::make_unique<PosterActivity>();
}

}  // namespace

PosterActivity::PosterActivity() : client_(std::make_unique<older::SceneClient>()) {
    client_->LoadScene(Poster, older::SceneClient::kSendNow);
    backButton_ = client_->GetDictName(P_DATA, BackButton, 1);
    printButton_ = client_->GetDictName(P_DATA, PrintButton, 1);
}

PosterActivity::~PosterActivity() = default;

// Key i leads to an activity through the score record, the activity to a row of P_DATA, and the
// row to the picture and texts. Records are numbered from 1, slots and sprite instances from 0, so
// slot 0 reads KEYACT1.
void PosterActivity::LayOutKeys() {
    const std::int32_t keys = KeyCount();
    const std::int32_t rows = client_->GetTableRowCount(P_DATA, 1);
    // LOCATIONS is a flat list of x and y pairs, so twenty numbers make ten slots.
    const std::int32_t slots = client_->GetDictListCount(P_DATA, LOCATIONS, 1) / 2;
    for (std::int32_t i = 0; i < keys && i < slots; ++i) {
        ScoreClientLink* score = Links().scoreClient;
        const NameAtom activity = score == nullptr ? 0 : score->GetRecordName(Numbered("KEYACT%d", i + 1), GLOBAL);
        if (activity == 0) continue;
        std::int32_t row = -1;
        // The search stops at the first matching row, because the loop runs only while row is
        // negative.
        for (std::int32_t r = 0; r < rows && row < 0; ++r) {
            if (client_->GetTableName(P_DATA, ACTIVITY, r, 1) == activity) row = r;
        }
        if (row < 0) continue;
        const std::int32_t x = client_->GetDictListInt(P_DATA, LOCATIONS, 2 * i, 1);
        const std::int32_t y = client_->GetDictListInt(P_DATA, LOCATIONS, 2 * i + 1, 1);
        const NameAtom port = client_->GetScenePort();
        // The slot number is part of the instance name, so two keys earned by the same activity
        // get separate sprites. Slot 2 uses SPRITE12 for the picture and SPRITE22, SPRITE32 and
        // SPRITE42 for the texts.
        client_->LoadSpriteAt(port, client_->GetTableName(P_DATA, names::SPRITE, row, 1), Numbered("SPRITE1%d", i), x,
                              y, 0, 0);
        const std::array<NameAtom, 3> texts = {TEXT1, TEXT2, TEXT3};
        const std::array<const char*, 3> instances = {"SPRITE2%d", "SPRITE3%d", "SPRITE4%d"};
        for (std::size_t t = 0; t < texts.size(); ++t) {
            // Text offsets are relative to the picture: a slot at y 60 with a dy of 84 puts the
            // text at y 144.
            const std::int32_t dx = client_->GetDictListInt(P_DATA, kTextOffsets[t], 0, 1);
            const std::int32_t dy = client_->GetDictListInt(P_DATA, kTextOffsets[t], 1, 1);
            client_->LoadSpriteAt(port, client_->GetTableName(P_DATA, texts[t], row, 1),
                                  Numbered(instances[t], i), x + dx, y + dy, 0, 0);
        }
    }
}

void PosterActivity::ShowButtons(bool show) {
    client_->SetVisibleNowInScene(backButton_, show, 0);
    client_->SetVisibleNowInScene(printButton_, show, 0);
}

bool PosterActivity::OnMessage(EDict* msg) {
    if (msg == nullptr) return false;
    switch (EDictGetMsg(msg)) {
        case hostmsg::kRollOver:
            if (EDictGetName(msg, hk::CNAME) == hk::CURSOR && EDictGetName(msg, hk::NAME) == SpTcDoneBtn) {
                const bool entering = EDictGetName(msg, hk::ACTION) == hk::BEGIN;
                client_->PlayFxInScene(0, SpTcDoneBtn, entering ? names::hilite : names::up);
            }
            break;
        case hostmsg::kStart: {
            client_->LoadSpriteInactiveInScene(SndPosterDialog, 0);
            LayOutKeys();
            const std::int32_t keys = KeyCount();
            // Zero and below are handled before the cast, since a negative count would turn into a
            // huge unsigned number and be said as five. Seven keys give min(7, 5), the entry for
            // Five.
            const std::size_t said = keys <= 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(keys), kCounts.size() - 1);
            client_->PlayFxInScene(0, SndPosterDialog, *kCounts[said]);
            break;
        }
        case hostmsg::kFinished:
            // Ends the highlight that the idle prompt put on the print button; the end of a spoken
            // count does not match, as its effect is not Idle.
            if (EDictGetName(msg, hk::NAME) == SndPosterDialog && EDictGetName(msg, hk::FX) == names::Idle) {
                client_->PlayFxInScene(0, printButton_, names::up);
            }
            break;
        case hostmsg::kClick:
            return OnClick(msg);
        case hostmsg::kTick:
            ++idleTicks_;
            if (IsIdlePrompt(idleTicks_, kIdlePromptEvery, kLastIdlePrompt)) {
                client_->PlayFxInScene(0, SndPosterDialog, names::Idle);
                client_->PlayFxInScene(0, printButton_, highlight);
            }
            break;
        case hostmsg::kEnd:
            printing_ = false;
            break;
        case hostmsg::kPrintDone:
            printing_ = false;
            client_->SetBusyCursor(false);
            ShowButtons(true);
            break;
        default:
            break;
    }
    return false;
}

// Any click restarts the idle count, even one that is then ignored. The result is true only when
// the arcade hub takes over.
bool PosterActivity::OnClick(const EDict* msg) {
    idleTicks_ = 0;
    // Hiding the buttons is not enough, because a click can still reach the port while a print is
    // under way.
    if (printing_) return false;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    if (sprite == 0) return false;
    if (sprite == backButton_) {
        done_ = true;
        if (KeyCount() >= kKeysForTheArcade) {
            if (ToolbarLink* toolbar = Links().toolbar) toolbar->SetKeyCount(0);
            // The screen is cut, the sounds stopped and the scene paused before it is unloaded and
            // the main scene switched. If no hub scene can be made, no switch takes place.
            client_->CutToColor(older::SceneClient::kSendNow);
            client_->StopAllSoundsInScene();
            client_->Pause(older::SceneClient::kSendNow);
            client_->UnloadScene(Poster, 0);
            if (TheMainScene) {
                if (auto hub = MakeScene(scene_names::ScUsMain)) TheMainScene->SwitchScene(std::move(hub));
            }
            return true;
        }
        client_->UnloadScene(Poster, 0);
        client_->LoadScene(scene_names::PersonalSpace, 0);
    } else if (sprite == printButton_) {
        printing_ = true;
        client_->SetBusyCursor(true);
        ShowButtons(false);
        // The request is posted with a delay of 500, after the buttons have been hidden. printing_
        // stays set until the print-done or end message arrives.
        HostRequest(hostmsg::kPrint)
            .Long(hk::LANDSCAPE, 1)
            .Long(hk::BESTFIT, 1)
            .Long(NEWPRINT, 1)
            .Post(client_->GetScenePort(), 500);
    }
    return false;
}

void RegisterPoster() {
    RegisterPersonalActivity(Poster, &MakePoster);
}
