#pragma once
// The host's name table: texts to the 16-bit names the module and the host share, and back.
//
// Names are handed out in order from 1, skipping the host message numbers, up to 0xFFFF; a table that is
// full gives 0. Texts are kept in blocks that never move, so a text's address stays valid for the whole
// process. The texts are found through one open-addressing table with room for every name the table can
// hand out at half load, so it never grows and a look-up touches a slot or two.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "wire/names.h"

namespace ferrule {

class NameTable {
  public:
    using FullNote = void (*)(void* context, std::string_view refused_text);

    NameTable();

    // The name of the text, given now when the text has none yet; 0 when the table is full.
    NameAtom Intern(std::string_view text);
    // The name of the text, or 0 when it has none; gives none.
    NameAtom Find(std::string_view text) const;
    // A name of no text, never given to a text; 0 when the table is full.
    NameAtom Unique();
    // The text of a name; "" for a unique name or one never given.
    const char* Text(NameAtom atom) const;
    // How many more names can be given.
    std::size_t Left() const;
    // Told each text (or unique name) refused once the table is full.
    void SetFullNote(FullNote note, void* context);

  private:
    struct Entry {
        const char* text;
        std::uint32_t size;
        std::uint32_t hash;
    };

    NameAtom NextAtom();
    static std::size_t IndexOf(NameAtom atom);
    // The slot that holds the text's name, or the empty slot where it would go.
    std::uint32_t SlotOf(std::string_view text, std::uint32_t hash) const;
    const char* Keep(std::string_view text);

    std::uint32_t next_ = 1;
    FullNote full_note_ = nullptr;
    void* full_context_ = nullptr;
    std::vector<Entry> entries_;                // entries_[i] belongs to the i-th name handed out
    std::unique_ptr<NameAtom[]> slots_;         // 0 for an empty slot
    std::vector<std::unique_ptr<char[]>> blocks_;
    char* block_at_ = nullptr;
    std::size_t block_left_ = 0;
};

}  // namespace ferrule
