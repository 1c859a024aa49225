#include "wire/edict_chain.h"

#include <cstring>
#include <new>
#include <vector>

#include "wire/names.h"

namespace {

NameAtom NextKey() {
    static const NameAtom next = KoNameGet("NEXT");
    return next;
}

const EDict* Next(const EDict* record) {
    return EDictGetDict(record, NextKey());
}

}  // namespace

NameAtom EDictChainNextKey() {
    return NextKey();
}

EDictChain::EDictChain() {
    EDictInit(&first_);
}

EDictChain::EDictChain(const EDict* record) {
    EDictInit(&first_);
    if (record == nullptr) return;
    std::memcpy(&first_, record, sizeof(EDict));
    copied_ = 1;
    EDictRemove(&first_, NextKey());
}

EDictChain::~EDictChain() {
    ReleaseLinked();
}

void EDictChain::ReleaseLinked() {
    // Released from the far end: every record after the one that links it.
    std::vector<EDict*> linked;
    for (EDict* record = EDictGetDict(&first_, NextKey()); record != nullptr;
         record = EDictGetDict(record, NextKey())) {
        linked.push_back(record);
    }
    for (auto it = linked.rbegin(); it != linked.rend(); ++it) delete *it;
    last_ = &first_;
}

bool EDictChain::Clear() {
    // The records linked before are released here rather than left unreachable.
    ReleaseLinked();
    EDictInit(&first_);
    return true;
}

void EDictChain::FreeChain() {
    ReleaseLinked();
    EDictRemove(&first_, NextKey());
}

const EDict* EDictChain::Holder(NameAtom key) const {
    for (const EDict* record = &first_; record != nullptr; record = Next(record)) {
        if (EDictHas(record, key)) return record;
    }
    return nullptr;
}

EDict* EDictChain::Holder(NameAtom key) {
    return const_cast<EDict*>(static_cast<const EDictChain*>(this)->Holder(key));
}

EDict* EDictChain::RecordFor(NameAtom key) {
    // NEXT is the chain's own link; a caller's value under it would cut the chain.
    if (key == NextKey()) return nullptr;
    if (EDict* holder = Holder(key)) return holder;
    // A removal can leave room in an earlier record; a new key fills the first such room.
    for (EDict* record = &first_; record != last_; record = EDictGetDict(record, NextKey())) {
        if (EDictCount(record) < kEntriesPerRecord) return record;
    }
    return RecordForNewKey();
}

EDict* EDictChain::RecordForNewKey() {
    if (EDictCount(last_) < kEntriesPerRecord) return last_;
    EDict* added = new (std::nothrow) EDict;
    if (added == nullptr) return nullptr;
    EDictInit(added);
    if (!EDictSetDict(last_, NextKey(), added)) {
        // The last record has no room left for the link (a record copied in full): the value is
        // not stored, and the new record is not kept.
        delete added;
        return nullptr;
    }
    last_ = added;
    return added;
}

bool EDictChain::GetBool(NameAtom key) const {
    return EDictGetBool(Holder(key), key);
}
EDict* EDictChain::GetDict(NameAtom key) const {
    return EDictGetDict(Holder(key), key);
}
std::int32_t EDictChain::GetLong(NameAtom key) const {
    return EDictGetLong(Holder(key), key);
}
NameAtom EDictChain::GetName(NameAtom key) const {
    return EDictGetName(Holder(key), key);
}
const char* EDictChain::GetString(NameAtom key) const {
    return EDictGetString(Holder(key), key);
}
std::uint32_t EDictChain::GetHandle(NameAtom key) const {
    return EDictGetHandle(Holder(key), key);
}
std::uint32_t EDictChain::GetType9(NameAtom key) const {
    return EDictGetType9(Holder(key), key);
}

// The record setters' results are dropped: a value that does not fit is not stored.
void EDictChain::SetBool(NameAtom key, bool value) {
    EDictSetBool(RecordFor(key), key, value);
}
void EDictChain::SetDict(NameAtom key, const EDict* dict) {
    EDictSetDict(RecordFor(key), key, dict);
}
void EDictChain::SetLong(NameAtom key, std::int32_t value) {
    EDictSetLong(RecordFor(key), key, value);
}
void EDictChain::SetName(NameAtom key, NameAtom name) {
    EDictSetName(RecordFor(key), key, name);
}
void EDictChain::SetString(NameAtom key, const char* text) {
    EDictSetString(RecordFor(key), key, text);
}
void EDictChain::SetHandle(NameAtom key, std::uint32_t handle) {
    EDictSetHandle(RecordFor(key), key, handle);
}
void EDictChain::SetType9(NameAtom key, std::uint32_t value) {
    EDictSetType9(RecordFor(key), key, value);
}

int EDictChain::Count() const {
    int count = 0;
    for (const EDict* record = &first_; record != nullptr; record = Next(record)) {
        count += EDictCount(record) - (EDictHas(record, NextKey()) ? 1 : 0);
    }
    return count;
}

bool EDictChain::Has(NameAtom key) const {
    return Holder(key) != nullptr;
}

bool EDictChain::Remove(NameAtom key) {
    return key != NextKey() && EDictRemove(Holder(key), key);
}

NameAtom EDictChain::GetNth(int n, std::uint16_t* type) const {
    if (n < 0) return 0;
    for (const EDict* record = &first_; record != nullptr; record = Next(record)) {
        const int own = EDictCount(record) - (EDictHas(record, NextKey()) ? 1 : 0);
        if (n >= own) {
            n -= own;
            continue;
        }
        // NEXT is normally the record's last entry, but a removal can leave it earlier: skip it.
        for (int slot = 0;; ++slot) {
            std::uint16_t found_type = 0;
            const NameAtom key = EDictGetNth(record, slot, &found_type);
            if (key == 0) return 0;
            if (key == NextKey()) continue;
            if (n-- == 0) {
                if (type != nullptr) *type = found_type;
                return key;
            }
        }
    }
    return 0;
}
