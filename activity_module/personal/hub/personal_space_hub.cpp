/*
 * Runs the player's room as a small state machine: state 0 is the hub's own scene, states 1-8 an
 * activity running in its place. Messages enter at PM_PersonalSpace and pass through
 * PersonalSpace::Deliver to OnMessage, which handles them in state 0 and otherwise hands them to
 * Forward. A true result travels back the same way and makes Deliver delete the hub, so no hub
 * deletes itself inside its own handler. What must outlast a single hub, the first visit and the
 * roll-over stamp, is kept in the PersonalSpace that thisRun holds.
 */
#include "personal/hub/personal_space_hub.h"

#include <algorithm>
#include <array>
#include <utility>

#include "framework/scene/framework_links.h"
#include "framework/scene/module_state.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/toolbar.h"
#include "framework/ui/toolbar_names.h"
#include "host/host_request.h"
#include "learning/score_client.h"
#include "personal/hub/personal_names.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/app_port_keys.h"
#include "wire/ports/nav_port_keys.h"

namespace {
namespace hk = hostkey;

// References, because binding one reads nothing: a copy made here could be taken before the other
// unit's initialiser had run and would then stay 0.
const NameAtom& dPersonalSpace = personal_names::dPersonalSpace;
const NameAtom& SCENE = hostkey::SCENE;
const NameAtom& SCENEPORT = personal_names::SCENEPORT;
const NameAtom& BackButton = personal_names::BackButton;
const NameAtom& ACTIVITY = navkey::ACTIVITY;
const NameAtom msgRollover = KoNameGet("msgRollover");

const NameAtom SndPersonalDialog = KoNameGet("SndPersonalDialog");
const NameAtom SndZsAmbient = KoNameGet("SndZsAmbient");
const NameAtom SpZsTradingCards = KoNameGet("SpZsTradingCards");
const NameAtom TxtUserName = KoNameGet("TxtUserName");
const NameAtom SpHsToolbar = KoNameGet("SpHsToolbar");
const NameAtom SpHsKeysSpot = KoNameGet("SpHsKeysSpot");
const NameAtom& SpUsGoBack = toolbar_names::SpUsGoBack;
const NameAtom SpZooHutTradingCardMatte = KoNameGet("SpZooHutTradingCardMatte");
const NameAtom QuasarMail = KoNameGet("QuasarMail");

const NameAtom& Intro = names::Intro;
const NameAtom& Idle = names::Idle;
const NameAtom& Zero = personal_names::Zero;
const NameAtom Highlight = KoNameGet("Highlight");
const NameAtom& Still = names::Still;
const NameAtom& hilite = names::hilite;
const NameAtom& up = hostkey::up;

// Indexed by the key count, which OnClick clamps to 0-4 first.
const std::array<NameAtom, 5> kKeySounds = {KoNameGet("SndKey0"), KoNameGet("SndKey1"), KoNameGet("SndKey2"),
                                            KoNameGet("SndKey3"), KoNameGet("SndKey4")};
// The tables below keep addresses: most of their names are interned by other units' initialisers.
const NameAtom Anim0 = KoNameGet("Anim0");
// Indexed by the key count clamped to 0-5, so 3 keys show Anim3 and 9 keys show the sixth entry.
const std::array<const NameAtom*, 6> kCardAnimations = {&Anim0,        &names::Anim1, &names::Anim2,
                                                        &names::Anim3, &names::Anim4, &names::AnimFrames[4]};

const NameAtom& Message = appkey::Message;
const NameAtom Posters = KoNameGet("Posters");
const NameAtom PrintFunction = KoNameGet("PrintFunction");
const NameAtom MathBoard = KoNameGet("MathBoard");
const NameAtom TradingCards = KoNameGet("TradingCards");

// A hot spot's pointer-sensitive sprite, the sprite that lights up for it, and the cue spoken
// after the hover delay.
struct RollOver {
    NameAtom matte;
    NameAtom highlight;
    const NameAtom* cue;
};
// The mattes and highlights are stored by value, which works because this unit interns them
// itself; SpZooHutTradingCardMatte must therefore stay defined above this table.
const std::array<RollOver, 10> kRollOvers = {{
    {KoNameGet("SpHsQMailMatte"), KoNameGet("SpHsHLQMail"), &personal_names::Qmail},
    {KoNameGet("SpHsCertificateMatte"), KoNameGet("SpHsHLCertificate"), &personal_names::StarChart},
    {KoNameGet("SpHsMessageMatte"), KoNameGet("SpHsHLMessage"), &Message},
    {KoNameGet("SpHsPosterMatte"), KoNameGet("SpHsHLPosters"), &Posters},
    {KoNameGet("SpHsStoryCornerMatte"), KoNameGet("SpHsHLStoryCorner"), &personal_names::StoryCorner},
    {KoNameGet("SpHsWordSearchMatte"), KoNameGet("SpHsHLWordSearch"), &personal_names::WordSearch},
    {KoNameGet("SpZooHutMagicRulesMatte"), KoNameGet("SpZsHilite1"), &PrintFunction},
    {KoNameGet("SpZooHutMathBoardMatte"), KoNameGet("SpZsHilite2"), &MathBoard},
    {KoNameGet("SpZooHutStarChartMatte"), KoNameGet("SpZsHilite3"), &personal_names::StarChart},
    {SpZooHutTradingCardMatte, KoNameGet("SpZsHilite4"), &TradingCards},
}};

// The activities by state (1-8) and the host scene each shows.
struct ActivityState {
    const NameAtom* activity;
    const NameAtom* scene;
};
// A state is its index here plus one, so the order is fixed by kMailState, kPosterState and
// PersonalSpaceHub::kStartPoster; moving a row means changing those too.
const std::array<ActivityState, 8> kActivities = {{
    {&personal_names::StarChart, &personal_names::StarChart},
    {&personal_names::StoryCorner, &personal_names::StoryCorner},
    {&personal_names::MessageBoard, &personal_names::MessageBoard},
    {&personal_names::WordCards, &personal_names::WordCards},
    {&QuasarMail, &personal_names::Qmail},
    {&personal_names::FunctionFactory, &personal_names::FunctionFactory},
    {&personal_names::WordSearch, &personal_names::WordSearch},
    {&personal_names::Poster, &personal_names::Poster},
}};
constexpr std::int32_t kMailState = 5;
constexpr std::int32_t kPosterState = 8;

// The toolbar's eight buttons, in its order; the fifth is Go-Back.
const std::array<const NameAtom*, 8> kToolbarButtons = {
    &toolbar_names::SpUsLevel0,     &toolbar_names::SpUsProgress, &toolbar_names::SpUsHelp,
    &toolbar_names::SpUsCollection, &toolbar_names::SpUsGoBack,   &toolbar_names::SpUsStop,
    &toolbar_names::TxtUsKey,       &toolbar_names::TxtUsLevel};
// Index of SpUsGoBack in kToolbarButtons; the two must change together.
constexpr std::size_t kGoBackButton = 4;

constexpr std::int32_t kHoverDelayMs = 1000;
// With 20 and 60 the prompt comes at 20, 40 and 60 idle seconds; 80 is a multiple too but lies
// past the last.
constexpr std::int32_t kIdlePromptEvery = 20;
constexpr std::int32_t kLastIdlePrompt = 60;

// The personal space of the module's run, from the hub's first opening to the shutdown.
std::unique_ptr<PersonalSpace> thisRun;

// Without a toolbar the player counts as holding no keys.
std::int32_t KeyCount() {
    ToolbarLink* toolbar = Links().toolbar;
    return toolbar == nullptr ? 0 : toolbar->GetKeyCount();
}

// The toolbar's level button in use (the first of its eight).
NameAtom ToolbarButton(std::size_t index) {
    // The level button is asked for at each call, since the one in use can differ from the table's
    // first entry.
    if (index == 0 && Links().toolbar != nullptr) return Links().toolbar->LevelButton();
    return *kToolbarButtons[index];
}

}  // namespace

PersonalSpaceHub* CurrentHub() {
    return thisRun ? thisRun->hub() : nullptr;
}

PersonalSpace::~PersonalSpace() = default;

void PersonalSpace::OpenHub(std::int32_t start) {
    // Reset before the new hub is made: both attach the same handler to the same ports, so an old
    // hub destroyed afterwards would detach what the new one had just attached.
    hub_.reset();  // at most one hub
    hub_ = std::make_unique<PersonalSpaceHub>(start, *this);
}

void PersonalSpace::Deliver(EDict* msg) {
    PersonalSpaceHub* hub = hub_.get();
    if (hub == nullptr) return;
    // The hub is compared again because the handler may have led to another hub being opened; that
    // one must not be deleted on the old one's result.
    if (hub->OnMessage(msg) && hub_.get() == hub) hub_.reset();
}

// True once for each PersonalSpace, so reopening the hub does not repeat the Intro, while a new
// run after ClosePersonalSpace says it again.
bool PersonalSpace::TakeFirstVisit() {
    const bool first = firstVisit_;
    firstVisit_ = false;
    return first;
}

PersonalSpaceHub::PersonalSpaceHub(std::int32_t start, PersonalSpace& space)
    : space_(space), client_(std::make_unique<older::SceneClient>()) {
    client_->SetScenePort(client_->GetDictName(dPersonalSpace, SCENE, 1));
    scenePort_ = client_->GetDictName(dPersonalSpace, SCENEPORT, 1);
    backButton_ = client_->GetDictName(dPersonalSpace, BackButton, 1);
    VlPortAttach(scenePort_, &PM_PersonalSpace);
    VlPortAttach(hk::KeyboardPort, &PM_PersonalSpace);
    VlPortAttach(hk::TimerPortSeconds, &PM_PersonalSpace);
    if (start == kStartPoster) {
        if (PersonalActivityMaker poster = FindPersonalActivity(*kActivities[kPosterState - 1].activity)) {
            // Set before the maker runs, so that the hub already counts as showing the poster.
            // Start() has not run at this point; it runs when the hub scene starts after the
            // poster is done.
            state_ = kPosterState;
            activity_ = poster();
        } else {
            // Without a poster the hub scene is what there is to show.
            client_->LoadScene(scene_names::PersonalSpace, HostRequest::kSendNow);
        }
    }
}

PersonalSpaceHub::~PersonalSpaceHub() {
    // Comes first, while the client and state_ still tell which scene is showing.
    LeaveActivity();
    VlPortDetach(scenePort_, &PM_PersonalSpace);
    VlPortDetach(hk::KeyboardPort, &PM_PersonalSpace);
    VlPortDetach(hk::TimerPortSeconds, &PM_PersonalSpace);
}

// Leaves the scene loaded. StartActivity unloads it straight after; on the Back button the
// destructor does so through LeaveActivity.
void PersonalSpaceHub::LeaveScene() {
    client_->CutToColor(older::SceneClient::kSendNow);
    client_->StopAllSoundsInScene();
    client_->Pause(older::SceneClient::kSendNow);
}

void PersonalSpaceHub::LeaveActivity() {
    if (state_ >= 1 && state_ <= kPosterState) {
        // The client points at the hub's scene until here; it is turned to the activity's scene so
        // that the unload goes there. State 7, for example, uses row 6, WordSearch.
        client_->SetScenePort(*kActivities[state_ - 1].scene);
        client_->UnloadScene(*kActivities[state_ - 1].scene, 0);
    } else {
        client_->UnloadScene(scene_names::PersonalSpace, 0);
    }
    activity_.reset();  // the mailbox is the module's and is never held here
}

bool PersonalSpaceHub::OnMessage(EDict* msg) {
    if (msg == nullptr) return false;
    // While an activity runs the hub acts on nothing itself, not even its own Back button, ticks
    // or late hover messages.
    if (state_ != 0) return Forward(msg);
    switch (EDictGetMsg(msg)) {
        case hostmsg::kStart:
            Start();
            return false;
        case hostmsg::kRollOver:
            OnRollOver(msg);
            return false;
        case hostmsg::kClick:
            return OnClick(msg);
        case hostmsg::kFinished:
            // The check for 0 keeps a finish message without a name from matching when no key
            // sound is loaded.
            if (keySound_ != 0 && EDictGetName(msg, hk::NAME) == keySound_) {
                client_->UnloadSpriteInScene(keySound_, 0);
                keySound_ = 0;
            }
            return false;
        case hostmsg::kTick:
            OnIdleSecond();
            return false;
        default:
            // Tested here and not as a case label because the atom is known only at run time.
            if (EDictGetMsg(msg) == msgRollover) OnHoverSpeech(msg);
            return false;
    }
}

bool PersonalSpaceHub::Forward(EDict* msg) {
    PersonalActivity* running = state_ == kMailState ? GetPersonalMailbox() : activity_.get();
    // Reached when the mailbox has been taken away while the mail ran: the hub returns to its own
    // state and this message is dropped.
    if (running == nullptr) {
        state_ = 0;
        return false;
    }
    const bool switchedAway = running->OnMessage(msg);
    // Worked out before state_ is cleared below. A true result from any other activity is ignored.
    const bool posterLeft = state_ == kPosterState && switchedAway;
    if (running->Done()) {
        // The message that finished the activity is not handled again by the hub. The hub scene's
        // next start message finds state 0 and runs Start().
        state_ = 0;
        activity_.reset();
    }
    return posterLeft;
}

void PersonalSpaceHub::Start() {
    // A negative row count is taken as an empty table.
    hotSpotCount_ = std::max(0, client_->GetTableRowCount(dPersonalSpace, 1));
    if (!hotSpotsAllocated_) {
        hotSpots_.assign(static_cast<std::size_t>(hotSpotCount_), 0);
        hotSpotsAllocated_ = true;
    }
    // The array keeps the size of the first start; a table that has grown since loads only what fits.
    const std::int32_t rows =
        std::min<std::int32_t>(hotSpotCount_, static_cast<std::int32_t>(hotSpots_.size()));
    for (std::int32_t row = 0; row < rows; ++row) {
        hotSpots_[row] = client_->GetTableName(dPersonalSpace, hk::SPRITENAME, row, 1);
        client_->LoadSpriteInScene(hotSpots_[row], 0);
    }
    ShowToolbar(client_->GetScenePort());
    client_->LoadSpriteInScene(SndZsAmbient, 0);
    const std::int32_t keys = KeyCount();
    const std::size_t card = static_cast<std::size_t>(std::clamp<std::int32_t>(keys, 0, 5));
    client_->PlayFxInScene(0, SpZsTradingCards, *kCardAnimations[card]);
    client_->LoadSpriteInactiveInScene(SndPersonalDialog, 0);
    // The dialog sprite is loaded just above, so the Intro has something to play on.
    if (space_.TakeFirstVisit()) PlayDialog(Intro);
    // The student's name, "" when there is none.
    client_->SetTextInScene(TxtUserName, GlobalScoreClient.GetUserName(), 0);
    client_->PlayScene(0);
}

void PersonalSpaceHub::PlayDialog(NameAtom cue) {
    client_->PlayFxInScene(0, SndPersonalDialog, cue);
}

void PersonalSpaceHub::OnRollOver(const EDict* msg) {
    // Roll-overs by anything but the cursor are ignored and do not count as input for the idle
    // prompt.
    if (EDictGetName(msg, hk::CNAME) != hk::CURSOR) return;
    idleTicks_ = 0;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    const bool entering = EDictGetName(msg, hk::ACTION) == hk::BEGIN;
    // Go-Back has no cue and is not in kRollOvers; its own sprite carries the effect.
    if (sprite == SpUsGoBack) {
        client_->PlayFxInScene(0, SpUsGoBack, entering ? hilite : up);
        return;
    }
    for (const RollOver& row : kRollOvers) {
        if (row.matte != sprite) continue;
        if (!entering) {
            client_->PlayFxInScene(0, row.highlight, Still);
            return;
        }
        client_->PlayFxInScene(0, row.highlight, Highlight);
        // The message carries the stamp it was given. If the pointer enters one spot and another
        // 500 ms later, the first message arrives at 1000 ms with an outdated stamp and is
        // dropped, and the second speaks at 1500 ms. The counter outlives the hub, so a new hub
        // does not begin again with numbers that an earlier one posted.
        HostRequest(msgRollover)
            .Long(hk::X, space_.NextRollOverStamp())
            .Name(hk::NAME, *row.cue)
            .Post(scenePort_, kHoverDelayMs);
        return;
    }
}

void PersonalSpaceHub::OnHoverSpeech(const EDict* msg) {
    // Only the newest highlighted roll-over speaks.
    if (EDictGetLong(msg, hk::X) != space_.rollOverStamp()) return;
    spokenCue_ = EDictGetName(msg, hk::NAME);
    // A key count still being spoken gives way to the cue. Clearing keySound_ also keeps its
    // finish message from unloading it a second time.
    if (keySound_ != 0) {
        client_->UnloadSpriteInScene(keySound_, 0);
        keySound_ = 0;
    }
    PlayDialog(spokenCue_);
}

bool PersonalSpaceHub::OnClick(const EDict* msg) {
    idleTicks_ = 0;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    // Must come before the comparisons, because a back button or hot spot missing from the data is
    // stored as 0 and would match a click without a name.
    if (sprite == 0) return false;
    if (sprite == backButton_) {
        LeaveScene();
        if (TheMainScene) {
            // Without a main scene, or when no arcade hub can be made, nothing is switched, but
            // the hub still goes.
            if (auto hub = MakeScene(scene_names::ScUsMain)) TheMainScene->SwitchScene(std::move(hub));
        }
        return true;
    }
    const std::int32_t keys = KeyCount();
    if (sprite == SpHsKeysSpot) {
        client_->StopSoundInScene(SndPersonalDialog);
        // Counts above 4 say what 4 says.
        keySound_ = kKeySounds[static_cast<std::size_t>(std::clamp<std::int32_t>(keys, 0, 4))];
        client_->LoadSpriteInScene(keySound_, 0);
        return false;
    }
    // With keys in hand the click falls through to the rows below, where the card is an ordinary
    // hot spot.
    if (sprite == SpZooHutTradingCardMatte && keys == 0) {
        PlayDialog(Zero);
        return false;
    }
    const std::int32_t rows =
        std::min<std::int32_t>(hotSpotCount_, static_cast<std::int32_t>(hotSpots_.size()));
    for (std::int32_t row = 0; row < rows; ++row) {
        if (hotSpots_[row] != sprite) continue;
        // A refused row does not end the search, so a later row with the same sprite gets its
        // turn. Even a started activity returns false, since the hub must stay to forward its
        // messages.
        if (StartActivity(client_->GetTableName(dPersonalSpace, ACTIVITY, row, 1))) return false;
    }
    return false;
}

bool PersonalSpaceHub::StartActivity(NameAtom activity) {
    // Checked before the hub scene is left, so that a row naming nothing that runs strands no one.
    std::int32_t state = 0;
    for (std::size_t i = 0; i < kActivities.size(); ++i) {
        // The first activity gives 1, leaving 0 free to mean that nothing matched.
        if (*kActivities[i].activity == activity) state = static_cast<std::int32_t>(i) + 1;
    }
    if (state == 0) return false;
    PersonalMailbox* mailbox = state == kMailState ? GetPersonalMailbox() : nullptr;
    const PersonalActivityMaker maker = state == kMailState ? nullptr : FindPersonalActivity(activity);
    // One check serves both kinds: mail needs a mailbox and the others a registered maker, and the
    // pointer that does not apply is null already.
    if (mailbox == nullptr && maker == nullptr) return false;

    LeaveScene();
    client_->UnloadScene(scene_names::PersonalSpace, 0);
    // Set before the activity starts, so that a ShowToolbar call made during its start does not
    // load the hub's own toolbar sprite into the activity's scene.
    state_ = state;
    if (mailbox != nullptr) {
        mailbox->Start();
    } else {
        activity_ = maker();
    }
    return true;
}

void PersonalSpaceHub::OnIdleSecond() {
    // Counts only in state 0, as ticks go to the activity otherwise. The click that started the
    // activity set the count to 0, so it begins afresh on return.
    ++idleTicks_;
    if (IsIdlePrompt(idleTicks_, kIdlePromptEvery, kLastIdlePrompt)) PlayDialog(Idle);
}

void PersonalSpaceHub::ShowToolbar(NameAtom scenePort) {
    // The shared client is left pointing at this scene after the call.
    GlobalSceneClient.SetScenePort(scenePort);
    TheToolbar.Init(true, 0);  // with Go-Back, no second meter
    // Only the hub's own scene gets this sprite; activities call ShowToolbar with a state other
    // than 0.
    if (state_ == 0) GlobalSceneClient.LoadSpriteNow(scenePort, SpHsToolbar, 0);
    for (std::size_t i = 0; i < kToolbarButtons.size(); ++i) {
        if (i != kGoBackButton) GlobalSceneClient.SetInteractive(scenePort, ToolbarButton(i), false, 0);
    }
    GlobalSceneClient.SetInteractive(scenePort, ToolbarButton(kGoBackButton), true, 0);
}

// Covers all eight buttons, Go-Back included, and leaves alone which of them take clicks.
void PersonalSpaceHub::SetToolbarVisible(NameAtom scenePort, bool visible) {
    GlobalSceneClient.SetScenePort(scenePort);
    for (std::size_t i = 0; i < kToolbarButtons.size(); ++i) {
        GlobalSceneClient.SetVisible(scenePort, ToolbarButton(i), visible, 0);
    }
}

void OpenPersonalSpaceHub(std::int32_t start) {
    // Made at the first opening and kept for later ones, which is what carries the first visit and
    // the stamps from hub to hub.
    if (!thisRun) thisRun = std::make_unique<PersonalSpace>();
    thisRun->OpenHub(start);
}

void ClosePersonalSpace() {
    // The pointer is null before the hub's destructor runs, so CurrentHub() already answers null
    // while the scene is being left. A second call does nothing.
    thisRun.reset();
}

bool PM_PersonalSpace(EDict* msg) {
    // A message that arrives before the first opening or after the shutdown is dropped here.
    if (thisRun) thisRun->Deliver(msg);
    return true;
}
