/*
 * Turns texts into 16-bit names and back. A text is hashed and probed for in slots_, which holds
 * names, and IndexOf turns a name into its place in entries_, where the kept text, size and hash
 * lie. The two stay in step because each name drawn from NextAtom is followed by one new entry.
 * Unique names take an entry but no slot, so no look-up by text reaches them. A text already known
 * returns before NextAtom is asked, so it still resolves once the table is full.
 */
#include "vellum/ferrule/name_table.h"

#include <algorithm>
#include <cstring>

#include "vellum/ferrule/text_hash.h"

namespace ferrule {

namespace {

// Names skip the host message numbers, so that no name reads as a message.
constexpr std::uint32_t kFirstHostMessage = 30001;
constexpr std::uint32_t kLastHostMessage = 30086;
constexpr std::uint32_t kLastAtom = 0xFFFF;
// Twice the names the table can hand out, a power of two.
constexpr std::uint32_t kSlots = 1u << 17;
constexpr std::uint32_t kSlotMask = kSlots - 1;
constexpr std::size_t kBlockBytes = 64 * 1024;

}  // namespace

// The module and its data take a few thousand names; room for more is made as they come.
NameTable::NameTable() : slots_(new NameAtom[kSlots]()) { entries_.reserve(16384); }

// The probe must meet an empty slot to end for an unknown text. It does, since fewer than 65536
// names ever share the 131072 slots and none is removed.
std::uint32_t NameTable::SlotOf(std::string_view text, std::uint32_t hash) const {
    for (std::uint32_t slot = hash & kSlotMask;; slot = (slot + 1) & kSlotMask) {
        const NameAtom atom = slots_[slot];
        if (atom == 0) return slot;
        const Entry& entry = entries_[IndexOf(atom)];
        if (entry.hash == hash && entry.size == text.size() &&
            std::memcmp(entry.text, text.data(), text.size()) == 0) {
            return slot;
        }
    }
}

NameAtom NameTable::Intern(std::string_view text) {
    const std::uint32_t hash = HashText(text);
    const std::uint32_t slot = SlotOf(text, hash);
    if (slots_[slot] != 0) return slots_[slot];
    const NameAtom atom = NextAtom();
    if (atom == 0) {
        if (full_note_ != nullptr) full_note_(full_context_, text);
        return 0;
    }
    entries_.push_back(Entry{Keep(text), static_cast<std::uint32_t>(text.size()), hash});
    slots_[slot] = atom;
    return atom;
}

NameAtom NameTable::Find(std::string_view text) const {
    return slots_[SlotOf(text, HashText(text))];
}

NameAtom NameTable::Unique() {
    const NameAtom atom = NextAtom();
    if (atom == 0) {
        if (full_note_ != nullptr) full_note_(full_context_, "(a unique name)");
        return 0;
    }
    entries_.push_back(Entry{"", 0, 0});
    return atom;
}

const char* NameTable::Text(NameAtom atom) const {
    const std::size_t index = IndexOf(atom);
    return index < entries_.size() ? entries_[index].text : "";
}

// The host numbers still ahead of next_ are taken off: a fresh table has 65535 - 1 + 1 - 86 =
// 65449 names left.
std::size_t NameTable::Left() const {
    const std::uint32_t skipped =
        next_ <= kLastHostMessage ? kLastHostMessage - std::max(next_, kFirstHostMessage) + 1 : 0;
    return next_ > kLastAtom ? 0 : kLastAtom - next_ + 1 - skipped;
}

void NameTable::SetFullNote(FullNote note, void* context) {
    full_note_ = note;
    full_context_ = context;
}

// next_ is wider than a name, so it rests at 65536 when the names run out instead of wrapping
// round to numbers already given.
NameAtom NameTable::NextAtom() {
    if (next_ >= kFirstHostMessage && next_ <= kLastHostMessage) next_ = kLastHostMessage + 1;
    if (next_ == 0 || next_ > kLastAtom) return 0;  // table exhausted
    return static_cast<NameAtom>(next_++);
}

// Closes the gap left by the 86 host numbers: name 30000 has index 29999 and name 30087 has 30087
// - 1 - 86 = 30000. Numbers that are no name give the largest index, which fails the bounds check
// in Text.
std::size_t NameTable::IndexOf(NameAtom atom) {
    if (atom == 0) return static_cast<std::size_t>(-1);
    if (atom < kFirstHostMessage) return atom - 1u;
    if (atom <= kLastHostMessage) return static_cast<std::size_t>(-1);
    return atom - 1u - (kLastHostMessage - kFirstHostMessage + 1u);
}

// Copies the text, with its NUL, into the current block, or a new one.
const char* NameTable::Keep(std::string_view text) {
    const std::size_t bytes = text.size() + 1;
    if (bytes > block_left_) {
        const std::size_t size = std::max(bytes, kBlockBytes);
        blocks_.push_back(std::make_unique<char[]>(size));
        block_at_ = blocks_.back().get();
        block_left_ = size;
    }
    char* const kept = block_at_;
    std::memcpy(kept, text.data(), text.size());
    kept[text.size()] = '\0';
    block_at_ += bytes;
    block_left_ -= bytes;
    return kept;
}

}  // namespace ferrule
