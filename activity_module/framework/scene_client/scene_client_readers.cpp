// SceneClient: readers of the host's property store, and the random, shuffle and text utilities.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <utility>

#include "framework/scene_client/bounded_text.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client_readers.h"
#include "wire/host_keywords.h"
#include "wire/host_limits.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ps_value.h"
#include "vellum/ferrule/ferrule.h"

namespace {

// Both table paths that dereference this result, TableField and GetTableRowCount, test it for null
// first; a new caller that dereferences it must do the same.
PSValue* DictionaryValue(NameAtom dictionary) {
    const PSValue key(dictionary);
    return PSGet(&key);
}

// Null stands for a missing table or field alike. HasTableField reports it as false, and the
// readers turn it into 0 or an empty text through Stored, TextOf and ListCount.
PSValue* TableField(NameAtom dictionary, NameAtom field, std::int32_t row) {
    const PSValue* table = DictionaryValue(dictionary);
    if (table == nullptr) return nullptr;
    // PSFormsField takes the table by reference, so the null check above has to come first.
    return PSFormsField(*table, PSValue(field), row);
}

PSValue* DictEntry(NameAtom dictionary, NameAtom key) {
    return PSValue::Find(DictionaryValue(dictionary), PSValue(key));
}

// The stored 32-bit payload, no reference followed.
std::int32_t Stored(const PSValue* value) {
    // The payload is cast without a look at the value's type, so the caller must know that the
    // entry holds a number. A stored 0 and a missing entry give the same result; HasTableField and
    // HasDictKey tell them apart.
    return value == nullptr ? 0 : static_cast<std::int32_t>(value->payload);
}

// The text of a value: one reference followed, then the name's text; "" for anything else.
const char* TextOf(const PSValue* value) {
    // A value that refers to a name reads like the name itself. GetName is reached only once
    // IsName has accepted the target, so a number or an array ends as "".
    const PSValue* target = PSValue::Deref(value);
    if (!PSValue::IsName(target)) return "";
    const char* text = KoNameGetString(PSValue::GetName(target));
    return text == nullptr ? "" : text;
}

// The type is checked before GetCount, so a value that is not an array counts as an empty list and
// a loop over it does not run.
std::int32_t ListCount(const PSValue* list) {
    return PSValue::IsArray(list) ? PSValue::GetCount(list) : 0;
}

template <typename T>
void Shuffle(T* values, std::int32_t count) {
    if (values == nullptr || count <= 0) return;
    for (std::int32_t i = 0; i < count; ++i) {
        // j is drawn from the whole array, not just from the places after i, so an element that
        // was already moved can move again. With count 5, a draw of 13 gives j = 3. j may equal i,
        // which leaves the element in place. The index stays in range only while ModuleRandom is
        // not negative.
        const std::int32_t j = ModuleRandom() % count;
        std::swap(values[i], values[j]);
    }
}

}  // namespace

std::int32_t SceneClientReaders::GetTableRowCount(NameAtom dictionary, bool load) {
    // Loading has to come before the lookup, which sees only what the store already holds. With
    // load false the dictionary must have been loaded earlier, or the count is 0.
    if (load) LoadDictionary(dictionary, true);
    const PSValue* table = DictionaryValue(dictionary);
    return table == nullptr ? 0 : PSFormsRowCount(*table);
}

// Stored does not follow references, so an entry that refers to another value does not yield that
// value's number, while the text readers do follow one reference.
std::int32_t SceneClientReaders::GetTableInt(NameAtom dictionary, NameAtom field, std::int32_t row, bool load) {
    if (load) LoadDictionary(dictionary, true);
    return Stored(TableField(dictionary, field, row));
}

// The field goes to GetName as it is stored: no reference is followed and IsName is not asked,
// unlike in TextOf.
NameAtom SceneClientReaders::GetTableName(NameAtom dictionary, NameAtom field, std::int32_t row, bool load) {
    if (load) LoadDictionary(dictionary, true);
    return PSValue::GetName(TableField(dictionary, field, row));
}

void SceneClientReaders::GetTableString(char* dest, std::size_t size, NameAtom dictionary, NameAtom field,
                                 std::int32_t row, bool load) {
    // The load flag is passed down, so the dictionary is loaded inside GetTableStringPtr and not a
    // second time here.
    CopyTextBounded(dest, size, GetTableStringPtr(dictionary, field, row, load));
}

// Hands out the name's own text, not a copy, so the caller must neither change nor free it. A
// missing field gives "" and not null; test the first character to detect it.
const char* SceneClientReaders::GetTableStringPtr(NameAtom dictionary, NameAtom field, std::int32_t row, bool load) {
    if (load) LoadDictionary(dictionary, true);
    return TextOf(TableField(dictionary, field, row));
}

std::int32_t SceneClientReaders::GetTableListCount(NameAtom dictionary, NameAtom field, std::int32_t row,
                                            bool load) {
    if (load) LoadDictionary(dictionary, true);
    return ListCount(TableField(dictionary, field, row));
}

// The index is handed to GetElement unchecked; GetTableListCount gives the number of elements to
// stay below.
std::int32_t SceneClientReaders::GetTableListInt(NameAtom dictionary, NameAtom field, std::int32_t row,
                                          std::int32_t index, bool load) {
    if (load) LoadDictionary(dictionary, true);
    return Stored(PSValue::GetElement(TableField(dictionary, field, row), index));
}

void SceneClientReaders::GetTableListString(NameAtom dictionary, NameAtom field, std::int32_t row,
                                     std::int32_t index, char* dest, std::size_t size, bool load) {
    if (load) LoadDictionary(dictionary, true);
    CopyTextBounded(dest, size, TextOf(PSValue::GetElement(TableField(dictionary, field, row), index)));
}

// There is no load flag here: a dictionary that is not in the store looks the same as one without
// the field.
bool SceneClientReaders::HasTableField(NameAtom dictionary, NameAtom field, std::int32_t row) {
    return TableField(dictionary, field, row) != nullptr;
}

NameAtom SceneClientReaders::GetDictName(NameAtom dictionary, NameAtom key, bool load) {
    if (load) LoadDictionary(dictionary, true);
    return PSValue::GetName(DictEntry(dictionary, key));
}

std::int32_t SceneClientReaders::GetDictInt(NameAtom dictionary, NameAtom key, bool load) {
    if (load) LoadDictionary(dictionary, true);
    return Stored(DictEntry(dictionary, key));
}

// The buffer and its size follow the key here, while GetTableString takes them first; keep this in
// mind when changing a call from one to the other.
void SceneClientReaders::GetDictString(NameAtom dictionary, NameAtom key, char* dest, std::size_t size, bool load) {
    if (load) LoadDictionary(dictionary, true);
    CopyTextBounded(dest, size, TextOf(DictEntry(dictionary, key)));
}

std::int32_t SceneClientReaders::GetDictListCount(NameAtom dictionary, NameAtom key, bool load) {
    if (load) LoadDictionary(dictionary, true);
    return ListCount(DictEntry(dictionary, key));
}

std::int32_t SceneClientReaders::GetDictListInt(NameAtom dictionary, NameAtom key, std::int32_t index, bool load) {
    if (load) LoadDictionary(dictionary, true);
    return Stored(PSValue::GetElement(DictEntry(dictionary, key), index));
}

void SceneClientReaders::GetDictListString(NameAtom dictionary, NameAtom key, std::int32_t index, char* dest,
                                    std::size_t size, bool load) {
    if (load) LoadDictionary(dictionary, true);
    CopyTextBounded(dest, size, TextOf(PSValue::GetElement(DictEntry(dictionary, key), index)));
}

// Does not load either, so load the dictionary first where false must mean that the key is absent.
bool SceneClientReaders::HasDictKey(NameAtom dictionary, NameAtom key) {
    return DictEntry(dictionary, key) != nullptr;
}

std::int32_t SceneClientReaders::RandomInRange(std::int32_t low, std::int32_t high) {
    if (low > high) std::swap(low, high);
    // In 64 bits: the span of the whole 32-bit range does not fit in 32.
    const std::int64_t span = static_cast<std::int64_t>(high) - low + 1;
    // The span is at least 1 after the swap, so the remainder is always defined; equal bounds give
    // that one value. For low = -2 and high = 3 the span is 6, and a draw of 13 gives -2 + 1 = -1.
    // The sum lies between the bounds, so the cast back to 32 bits loses nothing.
    return static_cast<std::int32_t>(low + ModuleRandom() % span);
}

const char* SceneClientReaders::NameToText(NameAtom name) {
    // Being static, the buffer outlives the call, but two results used in one expression both
    // point to the text of the later call. Copy the first before asking for the second.
    static std::array<char, kHostPathBufferSize> shown{};
    const char* text = KoNameGetString(name);
    CopyTextBounded(shown.data(), shown.size(), text == nullptr ? "" : text);
    for (char& c : shown) {
        // Stops at the terminator, since what lies behind it may be left over from a longer,
        // earlier text.
        if (c == '\0') break;
        if (c == '_') c = ' ';
    }
    return shown.data();
}

// Changes only the letters A to Z, whatever the locale; other characters stay as they are. Null is
// accepted and does nothing.
void SceneClientReaders::ToLowerCase(char* text) {
    for (; text != nullptr && *text != '\0'; ++text) {
        if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text - 'A' + 'a');
    }
}

bool SceneClientReaders::QueryResourceFile(NameAtom name, NameAtom extension) {
    const char* base = KoNameGetString(name);
    const char* suffix = KoNameGetString(extension);
    std::array<char, kHostPathBufferSize> joined{};
    const int length = std::snprintf(joined.data(), joined.size(), "%s.%s", base == nullptr ? "" : base,
                                     suffix == nullptr ? "" : suffix);
    // snprintf returns the length that the whole joined name needs, even if the buffer cut it
    // short, so the comparison sees the true length. A negative result means that formatting
    // failed.
    if (length < 0 || static_cast<std::size_t>(length) > kMaxHostFileName) return false;
    HostRequest(hostmsg::kQuery)
        .Long(hostkey::TYPE, 4)
        .Name(hostkey::NAME, KoNameGet(joined.data()))
        .Send(hostkey::ResPort);
    return false;
}

void ShuffleNames(NameAtom* names, std::int32_t count) {
    Shuffle(names, count);
}

void ShuffleInts(std::int32_t* values, std::int32_t count) {
    Shuffle(values, count);
}

void RotateInts(std::int32_t* values, std::int32_t times, std::int32_t count) {
    // Besides null, this keeps a count of 0 away from the remainder below, which would divide by
    // zero.
    if (values == nullptr || count <= 0 || times <= 0) return;
    // A full turn of count moves restores the order, so only the rest is carried out: {1, 2, 3, 4,
    // 5} with times = 7 moves twice and becomes {3, 4, 5, 1, 2}.
    for (std::int32_t t = 0; t < times % count; ++t) {
        // The first element must be saved before the shift overwrites it.
        const std::int32_t first = values[0];
        for (std::int32_t i = 0; i + 1 < count; ++i) values[i] = values[i + 1];
        values[count - 1] = first;
    }
}
