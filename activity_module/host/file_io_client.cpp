/*
 * Turns file operations into requests to the host's file port and reads the answers from the same
 * record. An operation on a handle builds a Request, adds its keys and sends it; the path,
 * existence, size and listing calls build on SQuerry. Folder changes act on state that belongs to
 * the handle, so they affect later calls made with it. FileIOClient opens one handle, passes it to
 * the free functions and closes it on destruction.
 */
#include "host/file_io_client.h"

#include <cstring>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/file_port_keys.h"
#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule.h"

namespace {

// A request to FileIOPort for one handle: message and HANDLE set, ready for its own keys.
struct Request {
    Request(std::uint16_t message, FileHandle handle) : request(message) {
        request.Handle(portkey::HANDLE, handle);
    }
    // The status belongs to the reply, so it is read after sending; callers use the other reply
    // keys only when this returns true.
    bool Send() {
        request.Send(filekey::FileIOPort);
        return request.Status();
    }
    HostRequest request;
    // Bound to the record inside `request`, so `request` has to be declared before it. The reply
    // arrives in this record too, which is why results are read from it after Send.
    EDict& record = request.record();
};

// Copies `text` of `length` characters into the buffer when it is shorter than the buffer's last
// place; otherwise leaves an empty text.
bool CopyPath(PathBuffer& buffer, const char* text, std::size_t length) {
    buffer[0] = '\0';
    // The longest text taken has kHostPathBufferSize - 2 characters, which leaves one byte unused
    // after the terminator. JoinPath keeps the same limit.
    if (length >= kHostPathBufferSize - 1) return false;
    std::memcpy(buffer, text, length);
    buffer[length] = '\0';
    return true;
}

// `folder` (a path ending in '/') followed by `name`, into the buffer, when it fits.
bool JoinPath(PathBuffer& buffer, const char* folder, const char* name) {
    // The buffer is cleared before the inputs are measured, so neither `folder` nor `name` may
    // point at it. No separator is added: "a/b/" and "c.txt" give 4 + 5 = 9 characters,
    // "a/b/c.txt", with the terminator at index 9.
    buffer[0] = '\0';
    const std::size_t folder_length = std::strlen(folder);
    const std::size_t name_length = std::strlen(name);
    if (folder_length + name_length >= kHostPathBufferSize - 1) return false;
    std::memcpy(buffer, folder, folder_length);
    std::memcpy(buffer + folder_length, name, name_length);
    buffer[folder_length + name_length] = '\0';
    return true;
}

}  // namespace

bool SNewFileHandle(FileHandle* out) {
    // There is no handle to send yet, so this uses HostRequest directly; Request would set HANDLE.
    HostRequest request(hostmsg::kOpen);
    request.Send(filekey::FileIOPort);
    const bool ok = request.Status();
    if (out != nullptr) *out = ok ? EDictGetHandle(&request.record(), portkey::HANDLE) : 0;
    return ok;
}

void SReleaseFileHandle(FileHandle handle) {
    Request(hostmsg::kClose, handle).Send();
}

bool SQuerry(FileHandle handle, EDictInterface** dictionary, FioQuery** listing) {
    // One reply carries both pointers, so a caller that wants both needs one request. A true
    // result does not promise that they are non-null; callers here test them before use.
    Request request(hostmsg::kQuery, handle);
    if (!request.Send()) return false;
    if (dictionary != nullptr)
        *dictionary = WireToAddress<EDictInterface>(EDictGetHandle(&request.record, filekey::DICT));
    if (listing != nullptr)
        *listing = WireToAddress<FioQuery>(EDictGetHandle(&request.record, filekey::FioQuery));
    return true;
}

bool SWriteDictToFile(FileHandle handle, EDictInterface* record, const char* file_name) {
    Request request(hostmsg::kWrite, handle);
    EDictSetLong(&request.record, filekey::CREATE, 1);
    EDictSetString(&request.record, portkey::FILENAME, file_name);
    // The record travels as an address, not as content, so it has to stay alive until Send
    // returns.
    EDictSetHandle(&request.record, filekey::DICT, AddressToWire(record));
    return request.Send();
}

bool SReadDictFromFile(FileHandle handle, EDictInterface** out, const char* file_name) {
    Request request(hostmsg::kLoad, handle);
    EDictSetString(&request.record, portkey::FILENAME, file_name);
    if (!request.Send()) return false;
    if (out != nullptr) *out = WireToAddress<EDictInterface>(EDictGetHandle(&request.record, filekey::DICT));
    return true;
}

bool SDeleteFile(FileHandle handle, const char* file_name) {
    Request request(hostmsg::kRemove, handle);
    EDictSetString(&request.record, portkey::FILENAME, file_name);
    return request.Send();
}

bool SChangeDirectory(FileHandle handle, const char* folder, bool from_root, bool create) {
    // Creating and entering are two requests. The result comes from the second alone, so a refused
    // creation, for instance of a folder that is already there, does not by itself make the call
    // fail.
    if (create) {
        Request make(hostmsg::kSet, handle);
        if (from_root) EDictSetLong(&make.record, filekey::ROOT, 1);
        EDictSetLong(&make.record, filekey::CREATE, 1);
        EDictSetString(&make.record, filekey::DIRECTORY, folder);
        make.Send();
    }
    Request change(hostmsg::kSet, handle);
    if (from_root) EDictSetLong(&change.record, filekey::ROOT, 1);
    EDictSetLong(&change.record, filekey::CHANGE, 1);
    EDictSetString(&change.record, filekey::DIRECTORY, folder);
    return change.Send();
}

bool SChangeDirectoryToRoot(FileHandle handle) {
    Request request(hostmsg::kSet, handle);
    // ROOT without DIRECTORY selects the root itself; SChangeDirectory sends ROOT together with a
    // folder name to start from the root.
    EDictSetLong(&request.record, filekey::ROOT, 1);
    return request.Send();
}

bool SChangeDirectoryToParent(FileHandle handle) {
    Request request(hostmsg::kSet, handle);
    EDictSetLong(&request.record, filekey::PARENT, 1);
    return request.Send();
}

bool SGetQueryPtr(FileHandle handle, FioQuery** listing) {
    FioQuery* found = nullptr;
    // A null listing counts as failure, so callers can use the pointer after a true result without
    // testing it.
    if (!SQuerry(handle, nullptr, &found) || found == nullptr) return false;
    if (listing != nullptr) *listing = found;
    return true;
}

bool SFileExists(FileHandle handle, const char* name, bool* exists) {
    if (exists != nullptr) *exists = false;
    FioQuery* listing = nullptr;
    // A null name is turned away before a request is sent.
    if (name == nullptr || !SGetQueryPtr(handle, &listing)) return false;
    const bool found = listing->Exists(name);
    if (exists != nullptr) *exists = found;
    return found;
}

bool SGetFileSize(FileHandle handle, const char* name, std::uint32_t* size) {
    if (size != nullptr) *size = 0;
    FioQuery* listing = nullptr;
    // The order matters: the listing is set only once the query succeeds, and the size is read
    // only for a name that it holds. A true result with size 0 is therefore an existing entry
    // whose reported size is 0, while a missing one gives false.
    if (name == nullptr || !SGetQueryPtr(handle, &listing) || !listing->Exists(name)) return false;
    if (size != nullptr) *size = listing->FileSize(name);
    return true;
}

bool SGetPath(FileHandle handle, PathBuffer& buffer) {
    buffer[0] = '\0';
    EDictInterface* dictionary = nullptr;
    if (!SQuerry(handle, &dictionary, nullptr) || dictionary == nullptr) return false;
    if (!dictionary->Has(hostkey::PATH)) return false;
    const char* path = dictionary->GetString(hostkey::PATH);
    if (path == nullptr) return false;
    // strnlen stops at the buffer size, so an overlong path yields exactly kHostPathBufferSize,
    // which CopyPath refuses. Such a path is never cut short.
    return CopyPath(buffer, path, strnlen(path, kHostPathBufferSize));
}

bool SGetFilePath(FileHandle handle, const char* name, PathBuffer& buffer) {
    // A separate buffer is needed because JoinPath clears its target before it reads the folder.
    PathBuffer folder;
    if (!SGetPath(handle, folder)) {
        buffer[0] = '\0';
        return false;
    }
    // A null name is treated as empty, which gives the folder path itself; CopyDirectoryShallow
    // passes an empty name for that purpose.
    return JoinPath(buffer, folder, name == nullptr ? "" : name);
}

bool SIsDirectoryEmpty(FileHandle handle) {
    EDictInterface* dictionary = nullptr;
    if (!SQuerry(handle, &dictionary, nullptr) || dictionary == nullptr) return false;
    // Sub-folders count as content: 0 files and 2 folders add up to 2, so the folder is not empty.
    return dictionary->GetLong(filekey::FILECOUNT) + dictionary->GetLong(filekey::FOLDERCOUNT) == 0;
}

bool SDeleteTree(FileHandle handle, const char* root, const char* folder) {
    Request request(hostmsg::kRemove, handle);
    EDictSetLong(&request.record, filekey::DELETETREE, 1);
    // ROOT holds a folder name in this request, whereas the directory changes above set it to the
    // number 1 as a flag. The key is left out when `root` is null.
    if (root != nullptr) EDictSetString(&request.record, filekey::ROOT, root);
    EDictSetString(&request.record, filekey::FOLDERNAME, folder);
    return request.Send();
}

bool SCopyFile(FileHandle handle, const char* source, const char* destination) {
    Request request(hostmsg::kCopy, handle);
    EDictSetString(&request.record, filekey::SOURCE, source);
    EDictSetString(&request.record, filekey::DESTINATION, destination);
    return request.Send();
}

bool SMoveFile(FileHandle handle, const char* source, const char* destination) {
    if (!SCopyFile(handle, source, destination)) return false;
    // A false result can also come from this step, and then the copy at the destination already
    // exists.
    return SDeleteFile(handle, source);
}

bool CopyDirectoryShallow(FileHandle source, FileHandle destination) {
    FioQuery* listing = nullptr;
    if (!SGetQueryPtr(source, &listing)) return false;
    // A folder with no entries at all returns false, before either path is looked up.
    if (listing->EntryName(0) == nullptr) return false;
    PathBuffer source_folder;
    PathBuffer destination_folder;
    // Without both folders the files would land in the wrong place: nothing is copied.
    if (!SGetFilePath(source, "", source_folder) || !SGetFilePath(destination, "", destination_folder)) {
        return false;
    }
    // The listing has no count here; the first null name marks its end. After the walk the result
    // is true whatever the single copies returned.
    for (int i = 0;; ++i) {
        const char* name = listing->EntryName(i);
        if (name == nullptr) break;
        if (!listing->IsFile(name)) continue;
        PathBuffer from;
        PathBuffer to;
        // A file whose joined path would not fit either buffer is skipped, and the walk goes on
        // with the next entry.
        if (!JoinPath(from, source_folder, name) || !JoinPath(to, destination_folder, name)) continue;
        // Both paths start at the file root, so the source handle alone can carry the request
        // although the destination folder belongs to another handle.
        SCopyFile(source, from, to);
    }
    return true;
}

bool SGetDirectorySizeDeep(FileHandle handle, const char* folder, std::int32_t* size) {
    Request request(hostmsg::kQuery, handle);
    EDictSetString(&request.record, filekey::FOLDERNAME, folder);
    // TREESIZE goes out as 0 and the total is read back from the same key once the request has
    // succeeded.
    EDictSetLong(&request.record, filekey::TREESIZE, 0);
    if (!request.Send()) return false;
    if (size != nullptr) *size = EDictGetLong(&request.record, filekey::TREESIZE);
    return true;
}

FileIOClient::FileIOClient() {
    // The result is not kept: a refusal writes 0 to handle_, and IsValid reports that.
    SNewFileHandle(&handle_);
}

FileIOClient::~FileIOClient() {
    SReleaseFileHandle(handle_);
}

bool FileIOClient::ReadDictFromFile(EDictInterface** out, const char* file_name) {
    return SReadDictFromFile(handle_, out, file_name);
}

// Sends the same request as ReadDictFromFile, but is a separate virtual method, so overriding one
// leaves the other as it is.
bool FileIOClient::LoadDictFromFile(EDictInterface** out, const char* file_name) {
    return SReadDictFromFile(handle_, out, file_name);
}

bool FileIOClient::WriteDictToFile(EDictInterface* record, const char* file_name) {
    return SWriteDictToFile(handle_, record, file_name);
}

bool FileIOClient::DeleteFile(const char* file_name) {
    return SDeleteFile(handle_, file_name);
}

bool FileIOClient::CopyFile(const char* source, const char* destination) {
    return SCopyFile(handle_, source, destination);
}

bool FileIOClient::MoveFile(const char* destination) {
    PathBuffer source;
    GetFilePath("", source);
    return SMoveFile(handle_, source, destination);
}

bool FileIOClient::ChangeDirectory(const char* folder, bool from_root, bool create) {
    return SChangeDirectory(handle_, folder, from_root, create);
}

bool FileIOClient::ChangeDirectoryToRoot() {
    return SChangeDirectoryToRoot(handle_);
}

bool FileIOClient::ChangeDirectoryToParent() {
    return SChangeDirectoryToParent(handle_);
}

bool FileIOClient::IsValid() const {
    return handle_ != 0;
}

bool FileIOClient::FileExists(const char* name, bool* exists) {
    return SFileExists(handle_, name, exists);
}

bool FileIOClient::GetPath(PathBuffer& buffer) {
    return SGetPath(handle_, buffer);
}

bool FileIOClient::Query(EDictInterface** dictionary) {
    return SQuerry(handle_, dictionary, nullptr);
}

bool FileIOClient::GetQueryPtr(FioQuery** listing) {
    return SGetQueryPtr(handle_, listing);
}

bool FileIOClient::GetFileSize(const char* name, std::uint32_t* size) {
    return SGetFileSize(handle_, name, size);
}

bool FileIOClient::GetFilePath(const char* name, PathBuffer& buffer) {
    return SGetFilePath(handle_, name, buffer);
}

bool FileIOClient::IsDirectoryEmpty() {
    return SIsDirectoryEmpty(handle_);
}

// This client is the source, so its handle sends the copy requests; in CopyDirectoryShallowFrom
// the other client's handle does.
bool FileIOClient::CopyDirectoryShallowTo(const FileIOClient& other) {
    return CopyDirectoryShallow(handle_, other.handle_);
}

bool FileIOClient::CopyDirectoryShallowFrom(const FileIOClient& other) {
    return CopyDirectoryShallow(other.handle_, handle_);
}

bool FileIOClient::GetDirectorySizeDeep(const char* folder, std::int32_t* size) {
    return SGetDirectorySizeDeep(handle_, folder, size);
}

bool FileIOClient::DeleteTree(const char* root, const char* folder) {
    return SDeleteTree(handle_, root, folder);
}
