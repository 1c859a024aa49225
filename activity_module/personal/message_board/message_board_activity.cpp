/*
 * Runs one visit to the board as a set of reactions to host messages. OnMessage sorts them: a
 * press goes through a time gate to PickUp or Drop, a click goes to the buttons or ends a drag,
 * and a tick advances the idle count that leads to spoken prompts. Palette pieces sit on the scene
 * under their own names, while dragged copies get names from the pool, so the two are told apart
 * by the Original flag in their records. Page, drag and placed-piece state belongs to the object;
 * the press time, prompt position and first-visit flag outlive it in one module-wide record.
 */
#include "personal/message_board/message_board_activity.h"

#include <cstdio>

#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/toolbar_names.h"
#include "personal/hub/personal_names.h"
#include "personal/hub/personal_space_hub.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace hk = hostkey;

namespace {

// References, not copies: each use reads the name's current value, whereas a copy made during
// static initialization could be taken before the other unit had set it.
const NameAtom& MessageBoard = personal_names::MessageBoard;
const NameAtom MB_DATA = KoNameGet("MB_DATA");
const NameAtom& BackButton = personal_names::BackButton;
const NameAtom& PrintButton = personal_names::PrintButton;
const NameAtom LeftArrow = KoNameGet("LeftArrow");
const NameAtom RightArrow = KoNameGet("RightArrow");
const NameAtom TrashCan = KoNameGet("TrashCan");
const NameAtom HintButton = KoNameGet("HintButton");
const NameAtom MODE = KoNameGet("MODE");
const NameAtom MessageArea = KoNameGet("MessageArea");
const NameAtom PAGE = KoNameGet("PAGE");
const NameAtom Original = KoNameGet("Original");
const NameAtom SndMessageBoardDialog = KoNameGet("SndMessageBoardDialog");
const NameAtom SndMessageSndFX = KoNameGet("SndMessageSndFX");
const NameAtom& Pickup = names::Pickup;
const NameAtom Place = KoNameGet("Place");
const NameAtom Max = KoNameGet("Max");
const NameAtom& highlight = personal_names::highlight;
const NameAtom still = KoNameGet("still");
const NameAtom& SpUsGoBack = toolbar_names::SpUsGoBack;
// Addresses: the framework's names are given after this unit's statics are made.
const std::array<const NameAtom*, 4> kIdleCues = {&names::Idle, &names::Idle2, &names::Idle3, &names::Idle4};

constexpr std::int32_t kPaletteDepth = 45;
constexpr std::int32_t kDragDepth = 5;
constexpr std::int32_t kPlacedDepth = 62;
// From here the count needs 320 ticks to reach the first multiple of kIdlePromptEvery above zero,
// so a hint whose end is never reported still holds prompts back for a long while.
constexpr std::int32_t kHintIdleTicks = -300;
constexpr std::int32_t kIdlePromptEvery = 20;
constexpr std::int32_t kLastIdlePrompt = 60;

// Module-wide: the last accepted press, the next idle prompt (it carries over between visits), and the
// first visit of the run.
struct BoardMemory {
    std::int32_t lastPressTime = 0;
    // Tells "no press yet" from a press at time 0. Without it, a first press stamped 150 would
    // fall within 200 of the initial lastPressTime and be dropped.
    bool pressed = false;
    std::size_t idlePrompt = 0;
    bool firstVisit = true;
};
BoardMemory memory;

std::unique_ptr<PersonalActivity> MakeMessageBoard() {
    return std::make_unique<MessageBoardActivity>();
}

}  // namespace

MessageBoardActivity::MessageBoardActivity() : client_(std::make_unique<older::SceneClient>()) {
    client_->LoadScene(MessageBoard, older::SceneClient::kSendNow);
    backButton_ = client_->GetDictName(MB_DATA, BackButton, 1);
    printButton_ = client_->GetDictName(MB_DATA, PrintButton, 1);
    leftArrow_ = client_->GetDictName(MB_DATA, LeftArrow, 1);
    rightArrow_ = client_->GetDictName(MB_DATA, RightArrow, 1);
    trashCan_ = client_->GetDictName(MB_DATA, TrashCan, 1);
    hintButton_ = client_->GetDictName(MB_DATA, HintButton, 1);
    mode_ = client_->GetDictInt(MB_DATA, MODE, 1);
    // Entries 0 to 3 are left, top, right and bottom, the order that InArea and the print
    // rectangle rely on.
    for (std::size_t i = 0; i < area_.size(); ++i) {
        area_[i] = client_->GetDictListInt(MB_DATA, MessageArea, static_cast<std::int32_t>(i), 1);
    }
    const std::int32_t rows = client_->GetTableRowCount(MB_DATA, 1);
    // Each row names another table, one per palette page; LoadPage reads the pieces from it. With
    // no rows pages_ stays empty, and LoadPage, UnloadPage and TurnPage then do nothing.
    for (std::int32_t row = 0; row < rows; ++row) pages_.push_back(client_->GetTableName(MB_DATA, PAGE, row, 1));
    // A remainder of 0 gives hint 1 and 36 gives hint 37, so the start is random but the later
    // hints follow in order.
    hintNumber_ = 1 + ModuleRandom() % kHints;
    client_->LoadSpriteInactiveInScene(SndMessageSndFX, 0);
}

MessageBoardActivity::~MessageBoardActivity() {
    GlobalSceneClient.GetNamePool().FreeAllOf(MessageBoard);
}

// Returns the sprite's record, making it and handing its address to the host on first use. The map
// holds pointers to the records, so adding other sprites never moves one whose address the host
// already has.
EDict* MessageBoardActivity::DataOf(NameAtom sprite) {
    auto found = spriteData_.find(sprite);
    if (found != spriteData_.end()) return found->second.get();
    auto record = std::make_unique<EDict>();
    EDictInit(record.get());
    EDict* data = record.get();
    spriteData_.emplace(sprite, std::move(record));
    client_->SetSpriteData(sprite, data);
    return data;
}

void MessageBoardActivity::Mark(NameAtom sprite, bool original) {
    EDict* data = DataOf(sprite);
    EDictSetLong(data, Original, original ? 1 : 0);
    EDictSetLong(data, hk::DRAGGABLE, 1);
}

// Asks the host for the record, so buttons and other sprites that were never marked have no
// DRAGGABLE entry and are refused here.
bool MessageBoardActivity::IsDraggable(NameAtom sprite) {
    if (sprite == 0) return false;
    const EDict* data = client_->GetSpriteData(sprite);
    return data != nullptr && EDictHas(data, hk::DRAGGABLE) && EDictGetLong(data, hk::DRAGGABLE) != 0;
}

// All four edges count as inside: with right 520 and bottom 400, a drop at (520, 400) stays and
// one at (521, 400) goes.
bool MessageBoardActivity::InArea(std::int32_t x, std::int32_t y) const {
    return x >= area_[0] && x <= area_[2] && y >= area_[1] && y <= area_[3];
}

void MessageBoardActivity::LoadPage(std::int32_t page) {
    if (page < 0 || page >= pageCount()) return;
    const NameAtom dictionary = pages_[static_cast<std::size_t>(page)];
    const NameAtom port = client_->GetScenePort();
    const std::int32_t rows = client_->GetTableRowCount(dictionary, 1);
    for (std::int32_t row = 0; row < rows; ++row) {
        const NameAtom piece = client_->GetTableName(dictionary, hk::SPRITENAME, row, 1);
        if (piece == 0) continue;
        client_->LoadSpriteAt(port, piece, 0, client_->GetTableInt(dictionary, hk::X, row, 1),
                              client_->GetTableInt(dictionary, hk::Y, row, 1), kPaletteDepth,
                              older::SceneClient::kSendNow);
        Mark(piece, true);
    }
}

// Unloads pieces by their palette names only. Copies carry pool names, so they stay on the board
// when the page turns.
void MessageBoardActivity::UnloadPage(std::int32_t page) {
    if (page < 0 || page >= pageCount()) return;
    const NameAtom dictionary = pages_[static_cast<std::size_t>(page)];
    const std::int32_t rows = client_->GetTableRowCount(dictionary, 1);
    for (std::int32_t row = 0; row < rows; ++row) {
        const NameAtom piece = client_->GetTableName(dictionary, hk::SPRITENAME, row, 1);
        if (piece != 0) client_->UnloadSpriteNow(client_->GetScenePort(), piece);
    }
}

void MessageBoardActivity::PickUp(const EDict* msg) {
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    const std::int32_t x = EDictGetLong(msg, hk::X);
    const std::int32_t y = EDictGetLong(msg, hk::Y);
    const EDict* data = client_->GetSpriteData(sprite);
    NameAtom piece = sprite;
    if (data != nullptr && EDictGetLong(data, Original) == 1) {
        // Checked before a name is allocated, so a refused copy leaves nothing to undo. Only
        // placed pieces count: lifting one of 170 lowers the count to 169, and a new copy is
        // possible once that piece has been dropped off the area.
        if (piecesPlaced_ >= kMaxPieces) {
            client_->PlayFxInScene(0, SndMessageBoardDialog, Max);
            return;
        }
        piece = GlobalSceneClient.GetNamePool().Alloc(MessageBoard);
        client_->LoadSpriteAt(client_->GetScenePort(), sprite, piece, x, y, kDragDepth, older::SceneClient::kSendNow);
        Mark(piece, false);
    } else if (piecesPlaced_ > 0) {
        --piecesPlaced_;  // a copy lifted off the board
    }
    // Matters for a lifted copy, which still has kPlacedDepth; a new copy was loaded at kDragDepth
    // already.
    client_->SetZInScene(piece, kDragDepth);
    // The press offset within the sprite is negated so that the piece keeps its position under the
    // pointer: a press 15 right and 20 down of its origin makes it follow at (-15, -20).
    client_->BeginDrag(client_->GetScenePort(), piece, -EDictGetLong(msg, hk::DX), -EDictGetLong(msg, hk::DY));
    dragging_ = true;
    client_->PlayFxInScene(0, SndMessageSndFX, Pickup);
    client_->SetMousePosition(x + 1, y);
    dragged_ = piece;
}

void MessageBoardActivity::Drop(const EDict* msg) {
    client_->EndDragInScene();
    dragging_ = false;
    const NameAtom piece = dragged_;
    dragged_ = 0;
    if (piece == 0) return;
    // The trash can wins over the area, so a piece let go above it is discarded even where the two
    // overlap. overTrash_ comes from the roll-over messages, not from the drop position.
    if (InArea(EDictGetLong(msg, hk::X), EDictGetLong(msg, hk::Y)) && !overTrash_) {
        client_->PlayFxInScene(0, SndMessageSndFX, Place);
        client_->SetZInScene(piece, kPlacedDepth);
        ++piecesPlaced_;
        return;
    }
    // The count needs no change here: a new copy was never counted, and a lifted one was
    // subtracted in PickUp.
    GlobalSceneClient.GetNamePool().Free(piece);
    client_->UnloadSpriteNow(client_->GetScenePort(), piece);
    // Destroys the record, so it follows the unload: the host holds its bare address for as long
    // as the sprite is loaded.
    spriteData_.erase(piece);
}

// Returns false for every message, handled or not.
bool MessageBoardActivity::OnMessage(EDict* msg) {
    if (msg == nullptr) return false;
    switch (EDictGetMsg(msg)) {
        case hostmsg::kRollOver:
            OnRollOver(msg);
            break;
        case hostmsg::kStart:
            if (PersonalSpaceHub* hub = CurrentHub()) hub->ShowToolbar(client_->GetScenePort());
            client_->LoadSpriteInactiveInScene(SndMessageBoardDialog, 0);
            LoadPage(currentPage_);
            if (memory.firstVisit) {
                memory.firstVisit = false;
                client_->PlayFxInScene(0, SndMessageBoardDialog, names::Intro);
            }
            break;
        case hostmsg::kFinished:
            OnFinished(msg);
            break;
        case hostmsg::kButtonDown:
            OnPress(msg);
            break;
        case hostmsg::kClick:
            OnClick(msg);
            break;
        case hostmsg::kTick:
            OnTick();
            break;
        // Undoes the three changes made by the print click. Until this message arrives OnClick
        // ignores everything, Back included.
        case hostmsg::kPrintDone:
            printing_ = false;
            client_->SetBusyCursor(false);
            client_->SetVisibleNowInScene(trashCan_, true, 0);
            break;
        default:
            break;
    }
    return false;
}

void MessageBoardActivity::OnRollOver(const EDict* msg) {
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    const bool entering = EDictGetName(msg, hk::ACTION) == hk::BEGIN;
    if (sprite == 0) return;
    if (sprite == trashCan_) {
        overTrash_ = entering;
        client_->PlayFxInScene(0, trashCan_, entering ? highlight : still);
    } else if (sprite == hintButton_) {
        const bool down = client_->GetFxInScene(hintButton_) == names::down;
        client_->PlayFxInScene(0, hintButton_, entering && !down ? highlight : names::up);
    } else if (sprite == printButton_) {
        client_->PlayFxInScene(0, printButton_, entering ? highlight : names::up);
    } else if (sprite == SpUsGoBack) {
        client_->PlayFxInScene(0, SpUsGoBack, entering ? names::hilite : names::up);
    }
}

void MessageBoardActivity::OnFinished(const EDict* msg) {
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    // The end of the hint lifts the count from its negative value to 0, so the normal wait for a
    // prompt starts again. The zero test keeps a message without a sprite from matching when no
    // hint is loaded.
    if (sprite != 0 && sprite == hintSound_) {
        idleTicks_ = 0;
        client_->UnloadSpriteInScene(hintSound_, 0);
        hintSound_ = 0;
        return;
    }
    if (sprite != SndMessageBoardDialog) return;
    const NameAtom cue = EDictGetName(msg, hk::FX);
    // Puts back the button that OnTick highlighted for this cue. Idle2 is absent because its
    // prompt highlights nothing.
    if (cue == names::Idle) {
        client_->PlayFxInScene(0, hintButton_, names::up);
    } else if (cue == names::Idle3) {
        client_->PlayFxInScene(0, trashCan_, still);
    } else if (cue == names::Idle4) {
        client_->PlayFxInScene(0, printButton_, names::up);
    }
}

// The gap runs from the last accepted press, as an ignored one does not update the time: after a
// press at 1000, one at 1150 is dropped and one at 1200 counts.
void MessageBoardActivity::OnPress(const EDict* msg) {
    const std::int32_t now = static_cast<std::int32_t>(msg->time);
    // A stamp earlier than the last press (a host started again) is no press "within" the gap.
    if (memory.pressed && now >= memory.lastPressTime && now - memory.lastPressTime < kPressGapMs) return;
    memory.pressed = true;
    memory.lastPressTime = now;
    idleTicks_ = 0;
    if (!IsDraggable(EDictGetName(msg, hk::NAME))) return;
    // In mode 1 a second press lets the piece go; in other modes the click on the dragged piece
    // does, in OnClick.
    if (mode_ == 1 && dragging_) {
        Drop(msg);
    } else {
        PickUp(msg);
    }
}

void MessageBoardActivity::OnClick(const EDict* msg) {
    if (printing_) return;
    // Must come before the dispatch below, since PlayHint then sets the count to its negative
    // value.
    idleTicks_ = 0;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    if (sprite == 0) return;
    if (sprite == backButton_) {
        done_ = true;
        client_->UnloadScene(MessageBoard, 0);
        client_->LoadScene(scene_names::PersonalSpace, 0);
    } else if (sprite == printButton_) {
        printing_ = true;
        client_->SetBusyCursor(true);
        client_->SetVisibleNowInScene(trashCan_, false, 0);
        // Takes position and size, so the far edges become differences: left 20 and right 520 give
        // a width of 500.
        client_->PrintRect(area_[0], area_[1], area_[2] - area_[0], area_[3] - area_[1]);
    } else if (sprite == hintButton_) {
        PlayHint();
    } else if (sprite == leftArrow_) {
        TurnPage(-1);
    } else if (sprite == rightArrow_) {
        TurnPage(1);
    } else if (sprite == trashCan_) {
        // Works in either mode, because the trash can is not draggable and OnPress therefore never
        // drops on it.
        if (dragging_) Drop(msg);
    } else if (mode_ != 1 && dragging_ && IsDraggable(sprite)) {
        Drop(msg);
    }
}

void MessageBoardActivity::PlayHint() {
    idleTicks_ = kHintIdleTicks;
    client_->StopSoundInScene(SndMessageBoardDialog);
    // Clicking again during a hint replaces it, so at most one hint sound is loaded at a time.
    if (hintSound_ != 0) client_->UnloadSpriteInScene(hintSound_, 0);
    char name[32];
    std::snprintf(name, sizeof name, "SndZQ1Message%d", static_cast<int>(hintNumber_));
    hintSound_ = KoNameGet(name);
    client_->LoadSpriteInScene(hintSound_, 0);
    // Every hint in turn, the last (37) included, then the first again.
    hintNumber_ = hintNumber_ >= kHints ? 1 : hintNumber_ + 1;
}

void MessageBoardActivity::TurnPage(std::int32_t step) {
    const std::int32_t pages = pageCount();
    if (pages == 0) return;
    UnloadPage(currentPage_);
    // Adding pages before the second remainder keeps the index from going negative: with 3 pages,
    // left from page 0 gives -1, then 2, the last page. The early return above avoids a division
    // by zero.
    currentPage_ = ((currentPage_ + step) % pages + pages) % pages;
    LoadPage(currentPage_);
}

void MessageBoardActivity::OnTick() {
    ++idleTicks_;
    // Only a player who has been idle is prompted: the count is negative while a hint plays.
    if (!IsIdlePrompt(idleTicks_, kIdlePromptEvery, kLastIdlePrompt)) return;
    // These numbers are positions in kIdleCues, so each highlight must stay matched to its cue and
    // to the reset in OnFinished.
    switch (memory.idlePrompt) {
        case 0:
            client_->PlayFxInScene(0, hintButton_, highlight);
            break;
        case 2:
            client_->PlayFxInScene(0, trashCan_, highlight);
            break;
        case 3:
            client_->PlayFxInScene(0, printButton_, highlight);
            break;
        default:
            break;
    }
    client_->PlayFxInScene(0, SndMessageBoardDialog, *kIdleCues[memory.idlePrompt]);
    // Wraps from 3 to 0. A new visit continues with the next cue instead of starting from the
    // first.
    memory.idlePrompt = (memory.idlePrompt + 1) % kIdleCues.size();
}

void ForgetMessageBoardVisits() {
    memory = BoardMemory{};
}

void RegisterMessageBoard() {
    RegisterPersonalActivity(MessageBoard, &MakeMessageBoard);
}
