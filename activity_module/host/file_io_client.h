#pragma once
// FileIOClient: the module's client of the host's FileIOPort. It holds one file handle of that port,
// which carries the host's current folder for this client, and turns each file operation into one or
// two requests. The free functions do the work on a bare handle; the class forwards to them with its
// own handle.
//
// Paths: the host answers a folder query with PATH, the client's folder from the file root, ending in
// '/' (empty at the root). SOURCE and DESTINATION of a copy are such paths from the file root; FILENAME,
// DIRECTORY and FOLDERNAME are single names in the handle's current folder.
//
// Results are the reply's STATUS unless said otherwise; an operation that fails leaves its out
// arguments as they were, except those that say they are cleared first.
#include <cstdint>

#include "wire/edict_chain.h"
#include "wire/fio_query.h"
#include "wire/host_limits.h"

using FileHandle = std::uint32_t;
using PathBuffer = char[kHostPathBufferSize];

// 30062: out = the new handle, or 0 when the host refuses one.
bool SNewFileHandle(FileHandle* out);
void SReleaseFileHandle(FileHandle handle);
// 30049: the folder's dictionary (PATH, FILECOUNT, FOLDERCOUNT) and listing; each written when given.
bool SQuerry(FileHandle handle, EDictInterface** dictionary, FioQuery** listing);
// 30073: writes the record (with the records its dictionary entries hold) to the file, creating or
// replacing it.
bool SWriteDictToFile(FileHandle handle, EDictInterface* record, const char* file_name);
// 30013: out = the dictionary read from the file; the host owns it.
bool SReadDictFromFile(FileHandle handle, EDictInterface** out, const char* file_name);
bool SDeleteFile(FileHandle handle, const char* file_name);
// With create set, first asks the host to create the folder (that reply does not count).
bool SChangeDirectory(FileHandle handle, const char* folder, bool from_root, bool create);
bool SChangeDirectoryToRoot(FileHandle handle);
bool SChangeDirectoryToParent(FileHandle handle);
bool SGetQueryPtr(FileHandle handle, FioQuery** listing);
// Clears *exists first; false also when the folder query failed.
bool SFileExists(FileHandle handle, const char* name, bool* exists);
// Clears *size first.
bool SGetFileSize(FileHandle handle, const char* name, std::uint32_t* size);
// The handle's folder path; false with an empty text when there is none or it would not fit.
bool SGetPath(FileHandle handle, PathBuffer& buffer);
// The folder path with `name` appended; false with an empty text when it would not fit.
bool SGetFilePath(FileHandle handle, const char* name, PathBuffer& buffer);
// False also when the folder query failed.
bool SIsDirectoryEmpty(FileHandle handle);
// Deletes the folder tree `folder` in the current folder, or in its sub-folder `root` when given.
bool SDeleteTree(FileHandle handle, const char* root, const char* folder);
bool SCopyFile(FileHandle handle, const char* source, const char* destination);
// A copy, then the deletion of FILENAME = source; the source stays when the copy fails.
bool SMoveFile(FileHandle handle, const char* source, const char* destination);
// Copies the files (not the sub-folders) of the source handle's folder into the destination's.
bool CopyDirectoryShallow(FileHandle source, FileHandle destination);
bool SGetDirectorySizeDeep(FileHandle handle, const char* folder, std::int32_t* size);

class FileIOClient {
  public:
    // Asks the host for a handle (0 when it refuses one).
    FileIOClient();
    // Releases the handle.
    virtual ~FileIOClient();
    FileIOClient(const FileIOClient&) = delete;
    FileIOClient& operator=(const FileIOClient&) = delete;

    virtual bool ReadDictFromFile(EDictInterface** out, const char* file_name);
    virtual bool LoadDictFromFile(EDictInterface** out, const char* file_name);
    virtual bool WriteDictToFile(EDictInterface* record, const char* file_name);
    virtual bool DeleteFile(const char* file_name);
    virtual bool CopyFile(const char* source, const char* destination);
    // Moves the client's current path (GetFilePath of an empty name) to `destination`.
    virtual bool MoveFile(const char* destination);
    virtual bool ChangeDirectory(const char* folder, bool from_root, bool create);
    virtual bool ChangeDirectoryToRoot();
    virtual bool ChangeDirectoryToParent();
    virtual bool IsValid() const;
    virtual bool FileExists(const char* name, bool* exists);
    virtual bool GetPath(PathBuffer& buffer);
    virtual bool Query(EDictInterface** dictionary);
    virtual bool GetQueryPtr(FioQuery** listing);
    virtual bool GetFileSize(const char* name, std::uint32_t* size);
    virtual bool GetFilePath(const char* name, PathBuffer& buffer);
    virtual bool IsDirectoryEmpty();
    virtual bool CopyDirectoryShallowTo(const FileIOClient& other);
    virtual bool CopyDirectoryShallowFrom(const FileIOClient& other);
    virtual bool GetDirectorySizeDeep(const char* folder, std::int32_t* size);
    virtual bool DeleteTree(const char* root, const char* folder);

    FileHandle handle() const { return handle_; }

  private:
    FileHandle handle_ = 0;
};
