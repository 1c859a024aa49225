/*
 * Lends names from a fixed table, with three parallel arrays for each slot's name, borrower and
 * lent flag. The names are made once in the constructor and stay in their slots; lending and
 * returning change just the flag and the owner.
 */
#include "framework/scene_client/name_pool.h"

NamePool::NamePool() {
    for (NameAtom& name : names_) name = KoNameGetUnique();
}

NameAtom NamePool::Alloc(NameAtom owner) {
    for (int slot = 0; slot < kSize; ++slot) {
        if (!inUse_[slot]) {
            inUse_[slot] = true;
            owners_[slot] = owner;
            return names_[slot];
        }
    }
    // This name is in no slot, so Free ignores it and IsLent gives false for it.
    return KoNameGetUnique();
}

void NamePool::Free(NameAtom name) {
    const int slot = SlotOf(name);
    if (slot < 0) return;
    inUse_[slot] = false;
    owners_[slot] = 0;
}

void NamePool::FreeAllOf(NameAtom owner) {
    for (int slot = 0; slot < kSize; ++slot) {
        if (inUse_[slot] && owners_[slot] == owner) {
            inUse_[slot] = false;
            owners_[slot] = 0;
        }
    }
}

bool NamePool::IsLent(NameAtom name) const {
    const int slot = SlotOf(name);
    return slot >= 0 && inUse_[slot];
}

NameAtom NamePool::OwnerOf(NameAtom name) const {
    const int slot = SlotOf(name);
    return slot >= 0 ? owners_[slot] : 0;
}

int NamePool::SlotOf(NameAtom name) const {
    if (name == 0) return -1;
    for (int slot = 0; slot < kSize; ++slot) {
        if (names_[slot] == name) return slot;
    }
    return -1;
}
