#pragma once
// EDictChain: a dictionary that grows past the 32 entries of one EDict by linking further records
// through the key NEXT. Callers see one dictionary with the typed get and set operations of a record.
//
// EDictInterface is the abstract form of such a dictionary. The host hands out objects of the same
// interface (the dictionary of a folder query, a dictionary read from a file); the module reads them
// through it and never deletes them, which is why the interface's destructor is not public.
#include <cstdint>

#include "wire/edict.h"

class EDictInterface {
  public:
    virtual bool Clear() = 0;
    virtual void FreeChain() = 0;
    virtual bool GetBool(NameAtom key) const = 0;
    virtual EDict* GetDict(NameAtom key) const = 0;
    virtual std::int32_t GetLong(NameAtom key) const = 0;
    virtual NameAtom GetName(NameAtom key) const = 0;
    virtual const char* GetString(NameAtom key) const = 0;
    virtual std::uint32_t GetHandle(NameAtom key) const = 0;
    virtual void SetBool(NameAtom key, bool value) = 0;
    virtual void SetDict(NameAtom key, const EDict* dict) = 0;
    virtual void SetLong(NameAtom key, std::int32_t value) = 0;
    virtual void SetName(NameAtom key, NameAtom name) = 0;
    virtual void SetString(NameAtom key, const char* text) = 0;
    virtual void SetHandle(NameAtom key, std::uint32_t handle) = 0;
    virtual int Count() const = 0;
    virtual bool Has(NameAtom key) const = 0;
    virtual bool Remove(NameAtom key) = 0;
    // Key of the n-th entry counted from 0 over the whole dictionary, its type into *type; 0 when absent.
    virtual NameAtom GetNth(int n, std::uint16_t* type) const = 0;
    virtual std::uint32_t GetType9(NameAtom key) const = 0;
    virtual void SetType9(NameAtom key, std::uint32_t value) = 0;

  protected:
    EDictInterface() = default;
    ~EDictInterface() = default;
    EDictInterface(const EDictInterface&) = default;
    EDictInterface& operator=(const EDictInterface&) = default;
};

// A dictionary entry (type 2) of a dictionary that travels to or from the host's file service holds
// the address of another EDictInterface object: nested records are dictionaries of this interface,
// not bare EDicts. These two convert between the entry's view and the object's.
inline EDict* DictEntryFromObject(EDictInterface* object) {
    return reinterpret_cast<EDict*>(object);
}
inline EDictInterface* DictObjectFromEntry(EDict* entry) {
    return reinterpret_cast<EDictInterface*>(entry);
}

// The key NEXT, which links a chain's records; the host's record files leave it to the chain.
NameAtom EDictChainNextKey();

// Keys are NameAtoms; NEXT is the chain's own link, so a caller's set or removal of NEXT is refused.
class EDictChain : public EDictInterface {
  public:
    // The number of caller entries a record takes before the chain links another one.
    static constexpr int kEntriesPerRecord = 30;

    EDictChain();
    // Starts from a copy of `record` (a null record gives an empty chain). A NEXT entry of the copy is
    // dropped: the records it points to belong to someone else.
    explicit EDictChain(const EDict* record);
    virtual ~EDictChain();
    EDictChain(const EDictChain&) = delete;
    EDictChain& operator=(const EDictChain&) = delete;

    bool Clear() override;
    void FreeChain() override;
    bool GetBool(NameAtom key) const override;
    EDict* GetDict(NameAtom key) const override;
    std::int32_t GetLong(NameAtom key) const override;
    NameAtom GetName(NameAtom key) const override;
    const char* GetString(NameAtom key) const override;
    std::uint32_t GetHandle(NameAtom key) const override;
    void SetBool(NameAtom key, bool value) override;
    void SetDict(NameAtom key, const EDict* dict) override;
    void SetLong(NameAtom key, std::int32_t value) override;
    void SetName(NameAtom key, NameAtom name) override;
    void SetString(NameAtom key, const char* text) override;
    void SetHandle(NameAtom key, std::uint32_t handle) override;
    int Count() const override;
    bool Has(NameAtom key) const override;
    bool Remove(NameAtom key) override;
    NameAtom GetNth(int n, std::uint16_t* type) const override;
    std::uint32_t GetType9(NameAtom key) const override;
    void SetType9(NameAtom key, std::uint32_t value) override;

    // The record that takes a key the caller knows is not in the chain yet, after every entry there is:
    // the last record when it has room, else a newly linked one; null when none can be had. Constant
    // time, so that a reader filling a chain of many entries in order grows linearly.
    EDict* RecordForNewKey();

    // The first record and whether the chain was built as a copy (for tests and the host).
    const EDict& first() const { return first_; }
    bool copied() const { return copied_ != 0; }

  private:
    const EDict* Holder(NameAtom key) const;
    EDict* Holder(NameAtom key);
    // The record that takes a new key: the holder, the first with room, or a newly linked one.
    EDict* RecordFor(NameAtom key);
    void ReleaseLinked();

    EDict first_;
    // The chain's last record, kept so that linking one more needs no walk along the chain.
    EDict* last_ = &first_;
    std::uint8_t copied_ = 0;
};
