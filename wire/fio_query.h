#pragma once
// FioQuery: the host's listing of one folder, handed out by a folder query of FileIOPort. The host
// owns it; the module reads it through these operations and never deletes it. Names are matched as the
// host's file area matches them (without regard to case).
#include <cstdint>

class FioQuery {
  public:
    // The name of the listing's index-th entry (files and folders, in the listing's order); null past
    // the last.
    virtual const char* EntryName(int index) const = 0;
    // The name of the index-th sub-folder; null when there is none.
    virtual const char* FolderName(int index) const = 0;
    virtual bool Exists(const char* name) const = 0;
    virtual bool IsFile(const char* name) const = 0;
    // The size in bytes of a named file; 0 for anything else.
    virtual std::uint32_t FileSize(const char* name) const = 0;

  protected:
    FioQuery() = default;
    ~FioQuery() = default;
    FioQuery(const FioQuery&) = default;
    FioQuery& operator=(const FioQuery&) = default;
};
