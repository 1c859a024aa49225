/*
 * Plays sequences in answer to clicks on named sprites or, in the second class, at random on
 * ticks. Both take a row of a dictionary named after the scene, let the chooser in that row pick a
 * sequence and start it on a player in a free slot. Effect and finish messages go on to the
 * players in active slots. With a dictionary name of 0, clicks and ticks do nothing. A player that
 * has ended keeps its slot until a later click or tick releases it or a new sequence takes it
 * over.
 */
#include "framework/sequence/hot_sprite_layer.h"

#include <cstdio>

#include "framework/scene_client/module_random.h"
#include "framework/sequence/sequence_chooser.h"
#include "host/data_dictionary.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "vellum/ferrule/ferrule.h"

namespace {

const NameAtom kHotSprite = KoNameGet("HOTSPRITE");
const NameAtom kSeqDict = KoNameGet("SEQDICT");
const NameAtom kPriority = KoNameGet("PRIORITY");

// Room for a dictionary name: the scene's name and its suffix.
constexpr std::size_t kDictionaryNameSize = 64;

}  // namespace

// Gives 0 for no scene, an empty name or one that does not fit, and callers treat 0 as having no
// dictionary.
NameAtom SceneDictionaryName(NameAtom scene, const char* suffix) {
    if (scene == 0 || suffix == nullptr) return 0;
    const char* text = KoNameGetString(scene);
    if (text == nullptr || *text == '\0') return 0;
    char name[kDictionaryNameSize];
    const int length = std::snprintf(name, sizeof name, "%s%s", text, suffix);
    // snprintf returns the length it wanted to write, so 64 or more means the name was cut short.
    // With the suffix "Data" a scene name may have up to 59 characters.
    if (length < 0 || static_cast<std::size_t>(length) >= sizeof name) return 0;
    return KoNameGet(name);
}

HotSpriteLayer::HotSpriteLayer(NameAtom port) {
    // The layer's own steps stay empty: starting them only sets the port its players play on.
    Start(port);
}

// Changes only the dictionary that later clicks use; sequences already playing go on. With
// resetCounters the chooser of every row that names one is reset too.
void HotSpriteLayer::SetScene(NameAtom scene, bool resetCounters) {
    dataDictionary_ = SceneDictionaryName(scene, "Data");
    if (!resetCounters || dataDictionary_ == 0) return;
    DataDictionary data;
    if (!OpenSequenceDictionary(data, dataDictionary_)) return;
    const std::int32_t rows = data.GetRowCount();
    for (std::int32_t row = 0; row < rows; ++row) {
        NameAtom chooser = 0;
        if (data.GetRowName(kSeqDict, row, chooser)) ResetChooser(chooser);
    }
}

void HotSpriteLayer::OnMessage(const EDict* message) {
    if (message == nullptr) return;
    if (message->message == hostmsg::kClick) {
        OnClick(message);
    } else {
        ForwardEvents(message);
    }
}

void HotSpriteLayer::ForwardEvents(const EDict* message) {
    if (message->message != hostmsg::kEffectEvent && message->message != hostmsg::kFinished) return;
    for (Slot& slot : slots_) {
        if (slot.active != 0 && slot.player) slot.player->HandleMessage(message);
    }
}

void HotSpriteLayer::OnClick(const EDict* message) {
    if (dataDictionary_ == 0) return;
    ReleaseIdleSlots();
    DataDictionary data;
    if (!OpenSequenceDictionary(data, dataDictionary_)) return;
    const NameAtom clicked = EDictGetName(message, hostkey::NAME);
    const std::int32_t rows = data.GetRowCount();
    for (std::int32_t row = 0; row < rows; ++row) {
        NameAtom sprite = 0;
        if (!data.GetRowName(kHotSprite, row, sprite) || sprite != clicked) continue;
        NameAtom chooser = 0;
        if (data.GetRowName(kSeqDict, row, chooser)) PlaySequence(chooser);
        // Only the first row for the clicked sprite counts, even when it names no chooser or
        // nothing could be played.
        return;
    }
}

bool HotSpriteLayer::PlaySequence(NameAtom chooser) {
    const NameAtom sequence = ChooseSequence(chooser);
    if (sequence == 0) return false;
    return PlayInSlot(sequence, chooser);
}

bool HotSpriteLayer::PlayInSlot(NameAtom sequence, NameAtom chooser) {
    Slot* slot = FindSlot();
    if (slot == nullptr) return false;
    // The slot remembers the chooser, not the sequence picked, because IsPlaying looks for the
    // chooser, whichever of its sequences is running.
    slot->sequence = chooser;
    slot->player->PlayDictionary(sequence, port());
    return true;
}

// Takes over a slot whose player has stopped before opening an inactive one, with a fresh player
// either way. Null means that every slot is busy, and the new sequence is then dropped.
HotSpriteLayer::Slot* HotSpriteLayer::FindSlot() {
    for (Slot& slot : slots_) {
        if (slot.active != 0 && slot.player && !slot.player->IsRunning()) {
            slot.player = std::make_unique<SequencePlayer>();
            return &slot;
        }
    }
    for (Slot& slot : slots_) {
        if (slot.active == 0) {
            slot.player = std::make_unique<SequencePlayer>();
            slot.active = 1;
            return &slot;
        }
    }
    return nullptr;
}

void HotSpriteLayer::ReleaseIdleSlots() {
    for (Slot& slot : slots_) {
        if (slot.active != 0 && (!slot.player || !slot.player->IsRunning())) {
            slot.player.reset();
            slot.active = 0;
            slot.sequence = 0;
        }
    }
}

// Tests the slot, not its player: a finished sequence still counts until ReleaseIdleSlots has run,
// which is why OnTick calls that first.
bool HotSpriteLayer::IsPlaying(NameAtom chooser) const {
    for (const Slot& slot : slots_) {
        if (slot.active != 0 && slot.sequence == chooser) return true;
    }
    return false;
}

FidgetLayer::FidgetLayer(NameAtom port) : HotSpriteLayer(port) {}

void FidgetLayer::SetScene(NameAtom scene) {
    fidgetDictionary_ = 0;
    fidgetRows_ = 0;
    enabled_ = 0;
    if (scene == 0) return;
    enabled_ = 1;
    fidgetDictionary_ = SceneDictionaryName(scene, "Fidget");
    DataDictionary fidgets;
    if (fidgetDictionary_ != 0 && OpenSequenceDictionary(fidgets, fidgetDictionary_)) {
        // The count is kept for the ticks; it stays 0 when the dictionary does not open, and
        // OnTick then starts nothing.
        fidgetRows_ = fidgets.GetRowCount();
    }
}

void FidgetLayer::OnMessage(const EDict* message) {
    if (message == nullptr || fidgetDictionary_ == 0) return;
    if (message->message == hostmsg::kTick) {
        OnTick();
    } else {
        ForwardEvents(message);
    }
}

void FidgetLayer::OnTick() {
    if (enabled_ == 0) return;
    ReleaseIdleSlots();
    // Also keeps the remainder below from dividing by zero.
    if (fidgetRows_ <= 0) return;
    DataDictionary fidgets;
    if (!OpenSequenceDictionary(fidgets, fidgetDictionary_)) return;
    const std::int32_t row = ModuleRandom() % fidgetRows_;
    std::int32_t priority = 0;
    fidgets.GetRowLong(kPriority, row, priority);
    // The row's priority is its chance to play, in steps of 1 in 101: a draw of 40 goes on with
    // priority 41 but stops with 40.
    if (ModuleRandom() % 101 >= priority) return;
    NameAtom chooser = 0;
    if (!fidgets.GetRowName(kSeqDict, row, chooser)) return;
    // The choice advances the chooser even when the fidget is still playing and is not started again.
    const NameAtom sequence = ChooseSequence(chooser);
    if (sequence == 0 || IsPlaying(chooser)) return;
    PlayInSlot(sequence, chooser);
}
