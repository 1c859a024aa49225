#pragma once
// The scene client's property-store readers and utilities (scene_client_readers.cpp).
#include <cstddef>
#include <cstdint>

#include "framework/scene_client/scene_client_core.h"
#include "wire/edict.h"

class SceneClientReaders : public virtual SceneClientCore {
  public:
    // ---- Property-store readers (scene_client_readers.cpp) --------------------------------------
    // Each reads one value of a loaded data dictionary; `load` first loads it through the cache. A
    // missing dictionary, field, key or element reads as 0, false or an empty text. Texts are copied
    // into `dest` of `size` bytes, cut to fit and always terminated.
    std::int32_t GetTableRowCount(NameAtom dictionary, bool load);
    std::int32_t GetTableInt(NameAtom dictionary, NameAtom field, std::int32_t row, bool load);
    NameAtom GetTableName(NameAtom dictionary, NameAtom field, std::int32_t row, bool load);
    void GetTableString(char* dest, std::size_t size, NameAtom dictionary, NameAtom field, std::int32_t row,
                        bool load);
    // The text stays valid for the process; "" when there is none.
    const char* GetTableStringPtr(NameAtom dictionary, NameAtom field, std::int32_t row, bool load);
    const char* GetTableStringPtr2(NameAtom dictionary, NameAtom field, std::int32_t row, bool load) {
        return GetTableStringPtr(dictionary, field, row, load);
    }
    std::int32_t GetTableListCount(NameAtom dictionary, NameAtom field, std::int32_t row, bool load);
    std::int32_t GetTableListInt(NameAtom dictionary, NameAtom field, std::int32_t row, std::int32_t index,
                                 bool load);
    void GetTableListString(NameAtom dictionary, NameAtom field, std::int32_t row, std::int32_t index,
                            char* dest, std::size_t size, bool load);
    bool HasTableField(NameAtom dictionary, NameAtom field, std::int32_t row);
    NameAtom GetDictName(NameAtom dictionary, NameAtom key, bool load);
    std::int32_t GetDictInt(NameAtom dictionary, NameAtom key, bool load);
    void GetDictString(NameAtom dictionary, NameAtom key, char* dest, std::size_t size, bool load);
    std::int32_t GetDictListCount(NameAtom dictionary, NameAtom key, bool load);
    std::int32_t GetDictListInt(NameAtom dictionary, NameAtom key, std::int32_t index, bool load);
    void GetDictListString(NameAtom dictionary, NameAtom key, std::int32_t index, char* dest, std::size_t size,
                           bool load);
    bool HasDictKey(NameAtom dictionary, NameAtom key);

    // ---- Utilities (scene_client_readers.cpp) -----------------------------------------------------
    // low + rand() mod (high - low + 1), the bounds swapped when low is greater.
    std::int32_t RandomInRange(std::int32_t low, std::int32_t high);
    // The name's text with underscores shown as blanks, in one buffer that the next call reuses.
    const char* NameToText(NameAtom name);
    // Lower-cases the text in place.
    static void ToLowerCase(char* text);
    // Asks ResPort about "name.extension" (30049 {TYPE = 4, NAME}); always false. A joined name longer
    // than the host's file names is not asked about.
    bool QueryResourceFile(NameAtom name, NameAtom extension);
};

// Shuffles: for each position i, the element changes places with element rand() mod count.
void ShuffleNames(NameAtom* names, std::int32_t count);
void ShuffleInts(std::int32_t* values, std::int32_t count);
// `times` times: every element moves one place toward the front, the first to the last place.
void RotateInts(std::int32_t* values, std::int32_t times, std::int32_t count);
