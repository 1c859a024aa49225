/*
 * Opens dictionaries in the host's property store and reads values from them. The open calls meet
 * in OpenByName, which sets the root that the readers search; OpenFile first asks the host for the
 * dictionary's name. Readers go through FindEntry for entries and lists or through FindField for
 * rows, and both give null while nothing is open. SeekRow keeps its place in currentRow_ between
 * calls. A dictionary opened as owned is unloaded before another takes its place or the object is
 * destroyed.
 */
#include "host/data_dictionary.h"

#include <cstring>
#include <string>

#include "wire/host_keywords.h"
#include "wire/host_limits.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "vellum/ferrule/ferrule.h"

namespace dictvalue {
const NameAtom NULL_ = KoNameGet("NULL");
const NameAtom null = KoNameGet("null");
}  // namespace dictvalue

namespace {

const NameAtom kTrueUpper = KoNameGet("TRUE");
const NameAtom kTrueLower = KoNameGet("true");
const NameAtom kTrueTitle = KoNameGet("True");
const NameAtom kNullTitle = KoNameGet("Null");
const NameAtom& kNullUpper = dictvalue::NULL_;
const NameAtom& kNullLower = dictvalue::null;

constexpr const char kDictionaryExtension[] = ".dct";

}  // namespace

DataDictionary::~DataDictionary() {
    CloseIfOwned();
}

// An owned dictionary that was open is closed even when this load fails; one that is not owned
// stays open until OpenByName replaces it. The name from the reply then goes through OpenByName,
// which sends a second load request, by name, to AppPort.
bool DataDictionary::OpenFile(const char* file_name) {
    CloseIfOwned();
    HostRequest request(hostmsg::kLoad);
    request.Text(hostkey::XFILE, file_name).Name(hostkey::TYPE, hostkey::DATADICT).Send(hostkey::ResPort);
    const EDict& reply = request.record();
    if (!EDictHas(&reply, hostkey::NAME)) return false;
    return OpenByName(EDictGetName(&reply, hostkey::NAME), true, true);
}

bool DataDictionary::OpenByName(NameAtom name, bool load, bool owned) {
    // Must run before name_ changes, because Close sends the unload under name_.
    CloseIfOwned();
    if (load) HostRequest(hostmsg::kLoad).Name(hostkey::NAME, name).Send(hostkey::AppPort);
    const PSValue key(name);
    root_ = PSGet(&key);
    // Without a root the object stays closed although name_ and owned_ are set; with open_ at 0,
    // an unforced Close then sends no unload.
    open_ = root_ != nullptr ? 1 : 0;
    name_ = name;
    owned_ = owned ? 1 : 0;
    currentRow_ = 0;
    rowCount_ = 0;
    rowCountKnown_ = 0;
    return open_ != 0;
}

void DataDictionary::Close(bool force) {
    // A repeated unforced call does nothing, so OpenFile and OpenByName can both make it. A forced
    // call sends the unload even when the dictionary is not open or not owned.
    if (!((open_ != 0 && owned_ != 0) || force)) return;
    HostRequest(hostmsg::kUnload).Name(hostkey::NAME, name_).Post(hostkey::AppPort, 0);
    rowCount_ = 0;
    rowCountKnown_ = 0;
    currentRow_ = 0;
    // root_ keeps its old value, so a reader has to test open_ before it uses root_.
    open_ = 0;
}

PSValue* DataDictionary::FindEntry(NameAtom key) {
    if (open_ == 0) return nullptr;
    lastValue_ = PSValue::Find(root_, PSValue(key));
    return lastValue_;
}

bool DataDictionary::GetLong(NameAtom key, std::int32_t& out) {
    const PSValue* value = FindEntry(key);
    if (value == nullptr) return false;
    out = PSValue::GetLong(value);
    return true;
}

bool DataDictionary::GetName(NameAtom key, NameAtom& out) {
    const PSValue* value = FindEntry(key);
    if (value == nullptr) return false;
    out = PSValue::GetName(value);
    return true;
}

// Unlike GetLong, takes the payload as stored, cut to 32 bits, without following a reference.
bool DataDictionary::GetRawLong(NameAtom key, std::int32_t& out) {
    const PSValue* value = FindEntry(key);
    if (value == nullptr) return false;
    out = static_cast<std::int32_t>(value->payload);
    return true;
}

PSValue* DataDictionary::FindField(NameAtom field, std::int32_t row) {
    if (open_ == 0 || root_ == nullptr) return nullptr;
    lastValue_ = PSFormsField(*root_, PSValue(field), row);
    return lastValue_;
}

bool DataDictionary::GetRowLong(NameAtom field, std::int32_t row, std::int32_t& out) {
    const PSValue* value = FindField(field, row);
    if (value == nullptr) return false;
    out = PSValue::GetLong(value);
    return true;
}

bool DataDictionary::GetRowName(NameAtom field, std::int32_t row, NameAtom& out) {
    const PSValue* value = FindField(field, row);
    if (value == nullptr) return false;
    out = PSValue::GetName(value);
    return true;
}

bool DataDictionary::GetRowRawLong(NameAtom field, std::int32_t row, std::int32_t& out) {
    const PSValue* value = FindField(field, row);
    if (value == nullptr) return false;
    out = static_cast<std::int32_t>(value->payload);
    return true;
}

// Asks the table anew on each call while open. While closed the answer is 0, since Close and
// OpenByName both reset rowCount_.
std::int32_t DataDictionary::GetRowCount() {
    if (open_ != 0 && root_ != nullptr) {
        rowCount_ = PSFormsRowCount(*root_);
        rowCountKnown_ = 1;
    }
    return rowCount_;
}

bool DataDictionary::SeekRow(NameAtom field, NameAtom name) {
    if (open_ == 0) return false;
    const std::int32_t count = GetRowCount();
    if (count <= 0) return false;
    // The loop below ends when it comes back to currentRow_, which it could not reach if that row
    // lay outside the count.
    if (currentRow_ >= count || currentRow_ < 0) currentRow_ = 0;
    std::int32_t row = currentRow_;
    // With 5 rows and current row 3 the order is 3, 4, 0, 1, 2, and the return to 3 ends the
    // search. The current row is tested first, so repeating a successful search finds the same
    // row. A row without the field ends the search as not found.
    do {
        NameAtom value = 0;
        if (!GetRowName(field, row, value)) return false;
        if (value == name) {
            currentRow_ = row;
            return true;
        }
        row = row + 1 == count ? 0 : row + 1;
    } while (row != currentRow_);
    return false;
}

// `row` is written on failure too, with the unchanged or reset current row, so only the return
// value tells a match.
bool DataDictionary::FindRow(NameAtom field, NameAtom name, std::int32_t& row) {
    const bool found = SeekRow(field, name);
    row = currentRow_;
    return found;
}

PSValue* DataDictionary::FindList(NameAtom key) {
    const PSValue* value = FindEntry(key);
    return PSValue::IsArray(value) ? PSValue::Deref(value) : nullptr;
}

int DataDictionary::GetListCount(NameAtom key) {
    return PSValue::GetCount(FindList(key));
}

PSValue* DataDictionary::GetListElement(NameAtom key, int index) {
    return PSValue::GetElement(FindList(key), index);
}

// Stricter than GetLong, which converts whatever entry it finds: an element of another type
// reports false.
bool DataDictionary::GetListLong(NameAtom key, int index, std::int32_t& out) {
    const PSValue* element = GetListElement(key, index);
    if (!PSValue::IsLong(element)) return false;
    out = static_cast<std::int32_t>(element->payload);
    return true;
}

bool DataDictionary::GetListName(NameAtom key, int index, NameAtom& out) {
    const PSValue* element = GetListElement(key, index);
    if (!PSValue::IsName(element)) return false;
    out = PSValue::GetName(element);
    return true;
}

bool DataDictionary::IsListLong(NameAtom key, int index) {
    return PSValue::IsLong(GetListElement(key, index));
}

bool DataDictionary::IsListName(NameAtom key, int index) {
    return PSValue::IsName(GetListElement(key, index));
}

bool OpenDataDictionary(DataDictionary* dictionary, NameAtom name) {
    if (dictionary == nullptr) return false;
    const char* text = KoNameGetString(name);
    if (text != nullptr) {
        const std::size_t length = std::strlen(text);
        // The limit is compared with the characters alone, extension included: a name of 10
        // characters needs 14.
        if (length + std::strlen(kDictionaryExtension) <= kMaxHostFileName) {
            std::string file_name(text, length);
            file_name += kDictionaryExtension;
            if (dictionary->OpenFile(file_name.c_str())) return true;
        }
    }
    return dictionary->OpenByName(name, true, true);
}

bool IsTrueName(NameAtom name) {
    // Compares atoms, so just the interned spellings count. The test for 0 keeps an empty name
    // from matching a constant that is itself 0.
    return name != 0 && (name == kTrueUpper || name == kTrueLower || name == kTrueTitle);
}

bool IsNullName(NameAtom name) {
    return name != 0 && (name == kNullUpper || name == kNullLower || name == kNullTitle);
}
