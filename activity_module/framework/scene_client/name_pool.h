#pragma once
// NamePool: 120 unique names that the games lend to sprite copies as their instance names (INAME),
// so that several copies of one sprite in a scene each have a name of their own.
#include <array>
#include <cstdint>

#include "vellum/ferrule/ferrule.h"

class NamePool {
  public:
    static constexpr int kSize = 120;

    // Fills the pool with fresh unique names, none lent.
    NamePool();
    virtual ~NamePool() = default;
    NamePool(const NamePool&) = delete;
    NamePool& operator=(const NamePool&) = delete;

    // Lends the first free name (lowest slot) to `owner`; when all are lent, a fresh unique name that
    // the pool does not track.
    NameAtom Alloc(NameAtom owner);
    // Takes a lent name back; a name that no slot holds is ignored.
    void Free(NameAtom name);
    // Takes back every name lent to `owner`.
    void FreeAllOf(NameAtom owner);

    bool IsLent(NameAtom name) const;
    NameAtom OwnerOf(NameAtom name) const;

  private:
    int SlotOf(NameAtom name) const;

    std::array<NameAtom, kSize> names_{};
    std::array<NameAtom, kSize> owners_{};
    std::array<bool, kSize> inUse_{};
};
