/*
 * Serves the record manager's port from a single RecordStore, which the first start message with
 * acceptable names creates and the end message destroys. A start also opens a record and replies
 * with its wire address as HANDLE; later messages name their record by that handle, which is
 * looked up in the store instead of being turned back into a pointer. Replies are written into the
 * message that came in.
 */
#include "learning/record_manager/record_manager_port.h"

#include <cstdlib>
#include <memory>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/port_keys.h"
#include "wire/typed_entries.h"
#include "wire/wire_address.h"
#include "learning/learning_keys.h"
#include "learning/plain_name.h"
#include "learning/record_manager/record_store.h"

namespace {

using learnkey::ORIGINAL;
using learnkey::PRODUCT;
using learnkey::STUDENT;
using learnkey::UNIQUEFILENAME;
using learnkey::WRITETOFILE;
using portkey::HANDLE;

std::unique_ptr<RecordStore> Store;

// The text of a name entry, or `fallback` when the record lacks it.
const char* NameText(const EDict* record, NameAtom key, const char* fallback) {
    // The fallback is for a missing entry or one of another type. A name without text gives "",
    // which MakeStore refuses instead of using the fallback.
    if (EntryType(record, key) != kEDictName) return fallback;
    const char* text = KoNameGetString(EDictGetName(record, key));
    return text == nullptr ? "" : text;
}

// A name whose text is a decimal number: its value (what atoi reads).
long DecimalName(const EDict* record, NameAtom key) {
    return std::strtol(NameText(record, key, "0"), nullptr, 10);
}

// The store's product, student folder and student come from the first open; each must be a plain
// name, or no store is made.
bool MakeStore(const EDict* init) {
    const char* product = NameText(init, PRODUCT, "product");
    const char* unique = NameText(init, UNIQUEFILENAME, "guest");
    const char* student = NameText(init, STUDENT, "guest");
    for (const char* name : {product, unique, student}) {
        // Checked before the store is made, so a refused name leaves Store empty and a later start
        // can try again.
        if (!IsPlainName(name, RecordStore::kMaxFolderName)) return false;
    }
    Store = std::make_unique<RecordStore>(product, unique, student);
    return true;
}

void Open(EDict* msg) {
    const EDict* request = DictEntry(msg, hostkey::PMDATA);
    // Set first, so that each early return below already carries the failed reply.
    EDictSetBool(msg, hostkey::STATUS, false);
    // Once a store exists, the product, folder and student in later starts are not read.
    if (!Store && !MakeStore(request)) return;
    const NameAtom id = request != nullptr && EDictHas(request, hostkey::ID)
                            ? EDictGetName(request, hostkey::ID)
                            : hostkey::PM;
    if (request != nullptr && EDictHas(request, WRITETOFILE))
        Store->SetWriting(DecimalName(request, WRITETOFILE) != 0);
    // A store that is to write needs its file handle; one that does not write opens records
    // without it. The refusal leaves the store in place until the end message.
    if (Store->writing() && !Store->HasFileHandle()) return;
    const char* idText = KoNameGetString(id);
    if (!IsPlainName(idText, RecordStore::kMaxRecordId)) return;
    EDictChain* record = Store->OpenRecord(idText);
    if (record == nullptr) return;
    EDictSetHandle(msg, HANDLE, AddressToWire(record));
    EDictSetBool(msg, hostkey::STATUS, true);
}

EDictChain* Named(const EDict* msg) {
    // Uses Store unchecked, so it may run only while a store exists. Callers have to allow for
    // null.
    return EDictHas(msg, HANDLE) ? Store->Find(EDictGetHandle(msg, HANDLE)) : nullptr;
}

void OpenSubRecord(EDict* msg) {
    EDictChain* enclosing = Named(msg);
    if (enclosing == nullptr || !EDictHas(msg, hostkey::NAME)) return;
    EDictChain* record = Store->OpenSubRecord(*enclosing, EDictGetName(msg, hostkey::NAME));
    // The reply goes into PMDATA because HANDLE still names the enclosing record.
    EDictSetHandle(msg, hostkey::PMDATA, AddressToWire(record));
}

void Delete(const EDict* msg) {
    if (EDictHas(msg, HANDLE)) {
        if (const EDictChain* record = Named(msg)) Store->DeleteFile(*record);
        // Leaves even when the handle matched no record, so that a stale handle never turns into a
        // deletion of a student's files.
        return;
    }
    if (!EDictHas(msg, PRODUCT) || !EDictHas(msg, UNIQUEFILENAME)) return;
    const std::int32_t original = EDictHas(msg, ORIGINAL) ? EDictGetLong(msg, ORIGINAL) : 1;
    Store->DeleteStudentFiles(StringEntry(msg, PRODUCT), StringEntry(msg, UNIQUEFILENAME), original,
                              StringEntry(msg, STUDENT));
}

}  // namespace

bool RecordStoreExists() {
    return Store != nullptr;
}

bool PM_QRecordManager(EDict* msg) {
    const NameAtom message = EDictGetMsg(msg);
    if (message == hostmsg::kStart) {
        Open(msg);
        return true;
    }
    if (message == hostmsg::kEnd) {
        // Does nothing when no store was made, so the end message may follow a failed start.
        Store.reset();
        return true;
    }
    // The helpers below use Store without checking it. The message still counts as handled.
    if (!Store) return true;
    switch (message) {
        case hostmsg::kOpen:
            OpenSubRecord(msg);
            break;
        case hostmsg::kClose:
            if (EDictChain* record = Named(msg)) Store->Close(*record);
            break;
        case hostmsg::kRemove:
            Delete(msg);
            break;
        case hostmsg::kQuery:
            if (const EDictChain* record = Named(msg)) {
                // Without a matching record or a STUDENT string in it, the message goes back with
                // no STUDENT added.
                if (const char* student = record->GetString(STUDENT)) EDictSetString(msg, STUDENT, student);
            }
            break;
        default:
            break;
    }
    return true;
}
