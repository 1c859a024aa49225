/*
 * Picks one sequence name per call by walking a table's rows and counting the plays of the current
 * row. Row and count are read from the table, advanced, and written back before the name is
 * returned, so no state lives in this code. The talk flag, shared through TheModule, can refuse a
 * choice before anything is advanced.
 */
#include "framework/sequence/sequence_chooser.h"

#include "framework/scene/module_state.h"
#include "framework/sequence/sequence_player.h"
#include "host/data_dictionary.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/ps_value.h"

namespace {

const NameAtom kTimes = KoNameGet("TIMES");
const NameAtom kPlaySequence = KoNameGet("PLAYSEQUENCE");
const NameAtom kCurIndex = KoNameGet("CURINDEX");
const NameAtom& kCount = hostkey::COUNT;
const NameAtom kTalking = KoNameGet("TALKING");

constexpr std::int32_t kForEver = -1;
constexpr std::int32_t kEndOfTable = -2;

// Writes an integer entry into the chooser's root table (the store keeps spare pairs for it).
void StoreLong(DataDictionary& chooser, NameAtom key, std::int32_t value) {
    if (chooser.root() == nullptr) return;
    PSValue::Insert(chooser.root(), PSValue(key), PSValue(kPSInteger, 1, static_cast<std::uint32_t>(value)));
}

std::int32_t ReadLong(DataDictionary& chooser, NameAtom key) {
    std::int32_t value = 0;
    chooser.GetLong(key, value);
    return value;
}

}  // namespace

void SetTalkAllowed(bool allowed) {
    TheModule.talkAllowed = allowed;
}

bool TalkAllowed() {
    return TheModule.talkAllowed;
}

// With rows {2, A}, {1, B}, {-2}, a reset chooser gives A, A, B, A, A, B: the third call finds
// COUNT 2 used up, moves to row 1 and stores COUNT 1.
NameAtom ChooseSequence(DataDictionary& chooser) {
    if (!chooser.IsOpen()) return 0;
    if (ReadLong(chooser, kTalking) != 0 && !TalkAllowed()) return 0;
    const std::int32_t rows = chooser.GetRowCount();
    if (rows <= 0) return 0;

    std::int32_t row = ReadLong(chooser, kCurIndex);
    std::int32_t count = ReadLong(chooser, kCount);
    // A stored row outside the table (damaged or from a longer table) starts again at the top.
    if (row < 0 || row >= rows) {
        row = 0;
        count = 0;
    }
    std::int32_t times = 0;
    chooser.GetRowLong(kTimes, row, times);
    if (times != kForEver) {
        if (count < times) {
            ++count;
        } else {
            ++row;
            count = 1;
            // Preset to the end mark, so that running past the last row wraps just as a -2 row
            // does.
            std::int32_t next = kEndOfTable;
            if (row < rows) chooser.GetRowLong(kTimes, row, next);
            if (next == kEndOfTable) row = 0;
        }
        StoreLong(chooser, kCurIndex, row);
        StoreLong(chooser, kCount, count);
    }
    // The state is already stored here, so a row without a name still uses up a play and the next
    // call moves on.
    NameAtom sequence = 0;
    chooser.GetRowName(kPlaySequence, row, sequence);
    return IsNullName(sequence) ? 0 : sequence;
}

NameAtom ChooseSequence(NameAtom name) {
    DataDictionary chooser;
    if (!OpenSequenceDictionary(chooser, name)) return 0;
    return ChooseSequence(chooser);
}

void ResetChooser(NameAtom name) {
    DataDictionary chooser;
    if (!OpenSequenceDictionary(chooser, name)) return;
    StoreLong(chooser, kCurIndex, 0);
    StoreLong(chooser, kCount, 0);
}
