#pragma once
// RecordStore: the student's records in memory, each root record stored as one record file in the
// student folder (<product>/<unique file name>/<ID>) through the host's file service. Every record and
// sub-record the store makes stays owned by it until the store ends; callers hold their addresses.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "wire/edict_chain.h"
#include "host/file_io_client.h"

class RecordStore {
  public:
    // The longest product, unique file name and student text, and the longest record ID.
    static constexpr std::size_t kMaxFolderName = 255;
    static constexpr std::size_t kMaxRecordId = 79;

    // The texts must be plain names (IsPlainName); the store asks the host for its file handle.
    RecordStore(const char* product, const char* uniqueFileName, const char* student);
    ~RecordStore();
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    bool writing() const { return writing_; }
    void SetWriting(bool writing) { writing_ = writing; }
    bool HasFileHandle() const { return files_ != nullptr && files_->IsValid(); }
    const char* student() const { return student_.data(); }

    // The record whose address is `handle` when this store made it, else null: a handle from a message
    // is never followed before it is found here.
    EDictChain* Find(std::uint32_t handle) const;

    // Opens the root record `id` (a plain name of at most kMaxRecordId characters): read from its file
    // while writing is on, else fresh with ID and STUDENT. Null when the student folder cannot be
    // entered while writing is on.
    EDictChain* OpenRecord(const char* id);
    // The sub-record under `key`, made empty on first open.
    EDictChain* OpenSubRecord(EDictChain& enclosing, NameAtom key);
    // Writes the record's file while writing is on and the record has an ID.
    void Close(EDictChain& record);
    // Deletes the record's file (whatever the writing flag); the record stays in memory.
    void DeleteFile(const EDictChain& record);
    // Deletes the files of a student named by a request: `original` 1 the student folder, 2 the
    // unique file and its two state files, 3 the first player file whose PLAYERNAME is `student`.
    void DeleteStudentFiles(const char* product, const char* uniqueFileName, std::int32_t original,
                            const char* student);

  private:
    EDictChain* NewRecord();
    // Changes to <product>/<unique file name> from the root, making each folder when missing.
    bool EnterStudentFolder();
    bool EnterProductFolder(const char* product);
    // Copies every entry of `source` into `target`; dictionary entries become new records.
    void DeepCopy(const EDictInterface& source, EDictChain& target, int depth);
    const char* KeepText(const char* text);
    // Moves a damaged record file aside (ID.damaged-N); false when it could not be kept.
    bool MoveAside(const char* fileName);
    // Dictionaries and listings that the host hands out live as long as the handle that got them; a
    // fresh handle lets the host free them.
    void RenewFileHandle();

    std::vector<std::unique_ptr<EDictChain>> records_;
    std::unordered_set<const EDictInterface*> known_;
    // Records whose damaged file could not be moved aside: writing them would lose it.
    std::unordered_set<const EDictInterface*> unwritable_;
    std::vector<std::unique_ptr<std::string>> texts_;
    std::array<char, kMaxFolderName + 1> product_{};
    std::array<char, kMaxFolderName + 1> uniqueFileName_{};
    std::array<char, kMaxFolderName + 1> student_{};
    std::unique_ptr<FileIOClient> files_;
    bool writing_ = true;
};
