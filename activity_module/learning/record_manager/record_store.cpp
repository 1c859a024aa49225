/*
 * Keeps a student's records in memory and moves them to and from the host's files. While writing
 * is on, opening a root record enters the student folder, reads the stored dictionary and copies
 * it into records the store owns; closing writes the record back under its ID. Records and copied
 * texts are only added until the store ends, so addresses handed out stay usable. File names are
 * relative to the current folder of the one file client, so a folder has to be entered before a
 * file is named.
 */
#include "learning/record_manager/record_store.h"

#include <cstdio>
#include <cstring>

#include "wire/host_keywords.h"
#include "wire/typed_entries.h"
#include "wire/wire_address.h"
#include "learning/learning_keys.h"
#include "learning/plain_name.h"

namespace {

using learnkey::STUDENT;

const NameAtom kPlayerName = KoNameGet("PLAYERNAME");

// Nested records deeper than this are not copied: the host's files never nest so far.
constexpr int kMaxDepth = 64;
// The most names tried for a damaged file kept aside.
constexpr int kMaxDamagedCopies = 99;

// Cuts the text to the array's room and always ends it with a zero: of 300 characters the first
// 255 are kept.
void CopyName(std::array<char, RecordStore::kMaxFolderName + 1>& out, const char* text) {
    std::snprintf(out.data(), out.size(), "%s", text);
}

// The record's ID as a file name, or null when it has none that is a plain name.
const char* FileNameOf(const EDictInterface& record) {
    // The entry's type is checked before its value is read. The ID may come from a stored file or
    // have been changed by a holder of the record, so it is checked again each time it becomes a
    // file name.
    if (EntryType(record, hostkey::ID) != kEDictName) return nullptr;
    const char* id = KoNameGetString(record.GetName(hostkey::ID));
    return IsPlainName(id, RecordStore::kMaxRecordId) ? id : nullptr;
}

}  // namespace

RecordStore::RecordStore(const char* product, const char* uniqueFileName, const char* student)
    : files_(std::make_unique<FileIOClient>()) {
    CopyName(product_, product);
    CopyName(uniqueFileName_, uniqueFileName);
    CopyName(student_, student);
}

RecordStore::~RecordStore() = default;

EDictChain* RecordStore::Find(std::uint32_t handle) const {
    const auto* record = WireToAddress<EDictChain>(handle);
    // The address is only compared with those in the set, not followed. The cast is sound because
    // the set holds const pointers to records that NewRecord made non-const.
    return known_.count(record) != 0 ? const_cast<EDictChain*>(record) : nullptr;
}

EDictChain* RecordStore::NewRecord() {
    // Each record has its own heap block, so growth of the vector moves the pointers but not the
    // records, and handles stay valid.
    records_.push_back(std::make_unique<EDictChain>());
    known_.insert(records_.back().get());
    return records_.back().get();
}

const char* RecordStore::KeepText(const char* text) {
    // The string object itself is on the heap: a short text may lie inside the object, and its
    // address would change if the vector held strings directly and grew.
    texts_.push_back(std::make_unique<std::string>(text == nullptr ? "" : text));
    return texts_.back()->c_str();
}

bool RecordStore::EnterProductFolder(const char* product) {
    return files_->ChangeDirectory(product, true, true);
}

bool RecordStore::EnterStudentFolder() {
    // The product folder is entered from the root and the student folder from there, so the order
    // matters.
    return EnterProductFolder(product_.data()) &&
           files_->ChangeDirectory(uniqueFileName_.data(), false, true);
}

void RecordStore::RenewFileHandle() {
    auto fresh = std::make_unique<FileIOClient>();
    // The old client is replaced only when the new one is valid; if the host refuses a handle, the
    // store goes on with the one it has.
    if (fresh->IsValid()) files_ = std::move(fresh);
}

EDictChain* RecordStore::OpenRecord(const char* id) {
    const NameAtom idName = KoNameGet(id);
    bool exists = false;
    // With writing off no file is looked for, so `exists` stays false and the record starts fresh
    // even when a file is there.
    if (writing_) {
        if (!EnterStudentFolder()) return nullptr;
        files_->FileExists(id, &exists);
    }
    EDictChain* record = NewRecord();
    EDictInterface* stored = nullptr;
    if (exists && files_->ReadDictFromFile(&stored, id) && stored != nullptr) {
        // A stored record brings its student's name back.
        if (EntryType(*stored, STUDENT) == kEDictString) {
            const char* name = stored->GetString(STUDENT);
            if (IsPlainName(name, kMaxFolderName)) CopyName(student_, name);
        }
        DeepCopy(*stored, *record, 0);
        // Set after the copy so that it replaces the file's STUDENT: a stored name that is not
        // plain gives way to the name the store already has.
        record->SetString(STUDENT, student_.data());
    } else {
        // A file that is there but cannot be read is kept aside, never written over.
        if (exists && !MoveAside(id)) unwritable_.insert(record);
        record->SetName(hostkey::ID, idName);
        record->SetString(STUDENT, student_.data());
    }
    // Must come after the copy: `stored` belongs to the old handle and may be gone once that is
    // released.
    if (writing_) RenewFileHandle();
    return record;
}

bool RecordStore::MoveAside(const char* fileName) {
    // Takes the first free number: with CM.damaged-1 present, CM goes to CM.damaged-2. When 99
    // copies exist the file stays where it is and the result is false.
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        char aside[RecordStore::kMaxRecordId + 16];
        std::snprintf(aside, sizeof aside, "%s.damaged-%d", fileName, n);
        bool taken = false;
        files_->FileExists(aside, &taken);
        if (taken) continue;
        PathBuffer source;
        PathBuffer destination;
        if (!files_->GetFilePath(fileName, source) || !files_->GetFilePath(aside, destination)) return false;
        // The original is deleted only after the copy succeeded, so a failed copy leaves the
        // damaged file in place.
        return files_->CopyFile(source, destination) && files_->DeleteFile(fileName);
    }
    return false;
}

void RecordStore::DeepCopy(const EDictInterface& source, EDictChain& target, int depth) {
    const int count = source.Count();
    for (int n = 0; n < count; ++n) {
        std::uint16_t type = kEDictNone;
        const NameAtom key = source.GetNth(n, &type);
        if (key == 0) continue;
        switch (type) {
            case kEDictLong:
                target.SetLong(key, source.GetLong(key));
                break;
            case kEDictName:
                target.SetName(key, source.GetName(key));
                break;
            case kEDictString:
                // The source's text goes away with the host's dictionary, so the record is given a
                // text the store keeps.
                target.SetString(key, KeepText(source.GetString(key)));
                break;
            case kEDictHandle:
                target.SetHandle(key, source.GetHandle(key));
                break;
            case kEDictDict: {
                const EDictInterface* child = DictObjectFromEntry(source.GetDict(key));
                // Leaves out this entry only; the loop goes on. The root is copied at depth 0, so
                // dictionaries up to 64 levels below it are kept, and the limit also ends the
                // recursion for a dictionary that contains itself.
                if (child == nullptr || depth >= kMaxDepth) break;
                EDictChain* copy = NewRecord();
                DeepCopy(*child, *copy, depth + 1);
                target.SetDict(key, DictEntryFromObject(copy));
                break;
            }
            default:
                break;
        }
    }
}

EDictChain* RecordStore::OpenSubRecord(EDictChain& enclosing, NameAtom key) {
    // An entry of another type, or an empty dictionary entry, is replaced by a new record under
    // the same key.
    if (EntryType(enclosing, key) == kEDictDict) {
        if (auto* existing = static_cast<EDictChain*>(DictObjectFromEntry(enclosing.GetDict(key))))
            return existing;
    }
    EDictChain* record = NewRecord();
    enclosing.SetDict(key, DictEntryFromObject(record));
    return record;
}

void RecordStore::Close(EDictChain& record) {
    if (!writing_) return;
    const char* fileName = FileNameOf(record);
    if (fileName == nullptr || unwritable_.count(&record) != 0) return;
    // Entered anew for each write, because other calls, such as DeleteStudentFiles, leave the
    // client in a different folder.
    if (!EnterStudentFolder()) return;
    files_->WriteDictToFile(&record, fileName);
}

void RecordStore::DeleteFile(const EDictChain& record) {
    const char* fileName = FileNameOf(record);
    if (fileName == nullptr || !EnterStudentFolder()) return;
    files_->DeleteFile(fileName);
}

void RecordStore::DeleteStudentFiles(const char* product, const char* uniqueFileName, std::int32_t original,
                                     const char* student) {
    if (!IsPlainName(product, kMaxFolderName) || !IsPlainName(uniqueFileName, kMaxFolderName)) return;
    switch (original) {
        case 1:
            if (files_->ChangeDirectoryToRoot()) files_->DeleteTree(product, uniqueFileName);
            break;
        case 2: {
            if (!files_->ChangeDirectoryToRoot() || !EnterProductFolder(product)) break;
            files_->DeleteFile(uniqueFileName);
            // For the unique file name "guest" the three files are guest, guestMachineState and
            // guestGameState in the product folder.
            std::string state = std::string(uniqueFileName) + "MachineState";
            files_->DeleteFile(state.c_str());
            state = std::string(uniqueFileName) + "GameState";
            files_->DeleteFile(state.c_str());
            break;
        }
        case 3: {
            if (!files_->ChangeDirectoryToRoot() || !EnterProductFolder(product)) break;
            // Tries plyr1, plyr2 and so on, and ends at the first number that cannot be read: with
            // plyr3 missing, plyr4 is not looked at.
            for (int d = 1;; ++d) {
                char player[32];
                std::snprintf(player, sizeof player, "plyr%d", d);
                EDictInterface* file = nullptr;
                if (!files_->ReadDictFromFile(&file, player) || file == nullptr) break;
                const char* name =
                    EntryType(*file, kPlayerName) == kEDictString ? file->GetString(kPlayerName) : "";
                if (student != nullptr && name != nullptr && std::strcmp(name, student) == 0) {
                    files_->DeleteFile(player);
                    break;
                }
            }
            // Each file read above left a dictionary with the old handle; a new handle lets them
            // go, after the last use of `name`.
            RenewFileHandle();
            break;
        }
        default:
            break;
    }
}
