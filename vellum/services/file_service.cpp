/*
 * Serves folder and record-file requests, with each client's current folder and handed-out objects
 * kept in a handle found by number. A handler usually finds the handle, joins its folder with
 * names from the request, has root_ resolve them, and works on the resolved path. The outcome
 * travels in STATUS, while the handlers return true for failures as well. Objects whose addresses
 * go into a reply are stored in the handle, so a handle must stay open while its replies are in
 * use.
 */
#include "vellum/services/file_service.h"

#include <cstring>
#include <limits>
#include <new>
#include <utility>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/file_port_keys.h"
#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule.h"
#include "vellum/services/record_file.h"
#include "vellum/services/request_text.h"

namespace vellum {

namespace fs = std::filesystem;

namespace {

// A single name from the request, or nullopt.
std::optional<std::string> SingleName(const EDict& record, NameAtom key) {
    const std::optional<std::string_view> text = RequestText(record, key);
    if (!text || !IsSingleName(*text)) return std::nullopt;
    return std::string(*text);
}

// How a refused text is shown in the trace.
std::string Shown(std::optional<std::string_view> text) {
    return text ? "\"" + std::string(*text) + "\"" : "none";
}

std::string PathText(const std::vector<std::string>& names) {
    std::string path;
    for (const std::string& name : names) path += name + "/";
    return path;
}

// A file's path for the trace: its names joined by "/", with no "/" after the last.
std::string FileText(const std::vector<std::string>& names) {
    std::string path = PathText(names);
    if (!path.empty()) path.pop_back();
    return path;
}

// The constant true lets a handler end with its reply in one statement: it says that the request
// was answered, not that it succeeded.
bool Reply(EDict& record, bool status) {
    EDictSetBool(&record, hostkey::STATUS, status);
    return true;
}

}  // namespace

// The handlers capture this, so the service has to outlive every dispatch through the port.
FileService::FileService(PortRouter& file_port, const fs::path& file_root, NoteFunction note)
    : root_(file_root, true), note_(std::move(note)) {
    file_port.On(hostmsg::kOpen, [this](EDict& record) { return NewHandle(record); });
    file_port.On(hostmsg::kClose, [this](EDict& record) { return Release(record); });
    file_port.On(hostmsg::kSet, [this](EDict& record) { return ChangeDirectory(record); });
    file_port.On(hostmsg::kQuery, [this](EDict& record) { return Query(record); });
    file_port.On(hostmsg::kWrite, [this](EDict& record) { return Write(record); });
    file_port.On(hostmsg::kLoad, [this](EDict& record) { return Read(record); });
    file_port.On(hostmsg::kRemove, [this](EDict& record) { return Remove(record); });
    file_port.On(hostmsg::kCopy, [this](EDict& record) { return Copy(record); });
}

// The pointer leads into handles_ and is valid until that handle is erased. On null the reply is
// already filled in, so callers just return true.
FileService::Handle* FileService::Find(EDict& record) {
    const auto found = handles_.find(EDictGetHandle(&record, portkey::HANDLE));
    if (found != handles_.end()) return &found->second;
    Refuse(record, "no such handle");
    return nullptr;
}

bool FileService::Refuse(EDict& record, const std::string& why) {
    note_("FileIOPort refused: " + why);
    return Reply(record, false);
}

// On failure names is unchanged and the refusal is already in the record; a caller must return
// true without replying again.
bool FileService::AppendName(EDict& record, NameAtom key, std::vector<std::string>& names) {
    std::optional<std::string> name = SingleName(record, key);
    if (!name) {
        const char* key_text = KoNameGetString(key);
        Refuse(record,
               std::string(key_text) + " " + Shown(RequestText(record, key)) + " is not a single name");
        return false;
    }
    names.push_back(std::move(*name));
    return true;
}

// Works on a copy of the handle's folder, so naming a file never moves the handle. Each nullopt
// path has set STATUS already. Write passes true for may_be_missing because it may create the
// file; Read and Remove need an existing one.
std::optional<ResolvedPath> FileService::NamedFile(EDict& record, const Handle& handle, bool may_be_missing) {
    std::vector<std::string> names = handle.folder;
    if (!AppendName(record, portkey::FILENAME, names)) return std::nullopt;
    std::optional<ResolvedPath> target = root_.Resolve(names, may_be_missing);
    if (!target) Reply(record, false);
    return target;
}

bool FileService::NewHandle(EDict& record) {
    if (refuse_new_handles_) return Refuse(record, "no new handle (test switch)");
    // Numbers start at 1 and count up, so a released number is not handed out to the next caller.
    const std::uint32_t number = next_handle_++;
    handles_.emplace(number, Handle{});
    EDictSetHandle(&record, portkey::HANDLE, number);
    return Reply(record, true);
}

bool FileService::Release(EDict& record) {
    // Erasing the handle destroys its dictionaries and listings, which ends the life of every DICT
    // and FioQuery address given out through it. Releasing the same number twice gives STATUS
    // false the second time.
    const bool released = handles_.erase(EDictGetHandle(&record, portkey::HANDLE)) != 0;
    return Reply(record, released);
}

bool FileService::ChangeDirectory(EDict& record) {
    Handle* handle = Find(record);
    if (handle == nullptr) return true;
    // PARENT is tested first and wins over the other keys. At the root there is no name left to
    // drop, so the request fails and the folder stays.
    if (EDictGetBool(&record, filekey::PARENT)) {
        if (handle->folder.empty()) return Reply(record, false);
        handle->folder.pop_back();
        return Reply(record, true);
    }
    const bool from_root = EDictGetBool(&record, filekey::ROOT);
    const bool create = EDictGetBool(&record, filekey::CREATE);
    const bool change = EDictGetBool(&record, filekey::CHANGE);
    // With neither CREATE nor CHANGE, DIRECTORY is not looked at: ROOT alone returns to the root,
    // and a request without ROOT fails.
    if (!create && !change) {
        if (!from_root) return Reply(record, false);
        handle->folder.clear();
        return Reply(record, true);
    }
    // With the handle in {"product"} and DIRECTORY "guest", the names become {"product", "guest"};
    // with ROOT set they are just {"guest"}.
    std::vector<std::string> names = from_root ? std::vector<std::string>{} : handle->folder;
    if (!AppendName(record, filekey::DIRECTORY, names)) return true;
    std::optional<ResolvedPath> target = root_.Resolve(names, create);
    if (!target) return Reply(record, false);
    // CREATE on a folder that exists already is no error; the step is skipped.
    if (create && !target->exists) {
        std::error_code error;
        if (!fs::create_directory(target->path, error)) {
            note_("FileIOPort: folder " + PathText(target->names) + " cannot be made: " + error.message());
            return Reply(record, false);
        }
    }
    // The name may belong to an existing file, which can be neither entered nor reported as a made
    // folder.
    if (!IsFolder(target->path)) return Reply(record, false);
    if (change) {
        // The resolved names are stored instead of the request's, which keeps the folder in its
        // on-disk spelling. CREATE without CHANGE leaves the handle where it was.
        handle->folder = target->names;
        SweepTemporaries(*target);
    }
    return Reply(record, true);
}

void FileService::SweepTemporaries(const ResolvedPath& folder) {
    // swept_ is shared by all handles, so a folder is swept once in the life of the service,
    // however many handles enter it.
    if (!swept_.insert(folder.path).second) return;
    for (const std::string& name : RemoveStaleTemporaries(folder.path)) {
        note_("FileIOPort: " + name + " in " + PathText(folder.names) + ", left by an unfinished write, removed");
    }
}

bool FileService::Query(EDict& record) {
    Handle* handle = Find(record);
    if (handle == nullptr) return true;
    std::vector<std::string> names = handle->folder;
    // Without FOLDERNAME the handle's current folder itself is queried.
    if (EDictHas(&record, filekey::FOLDERNAME) && !AppendName(record, filekey::FOLDERNAME, names))
        return true;
    const std::optional<ResolvedPath> target = root_.Resolve(names, false);
    if (!target || !IsFolder(target->path)) return Reply(record, false);
    std::unique_ptr<FolderListing> listing = FolderListing::Read(target->path);
    if (listing == nullptr) return Reply(record, false);
    // The presence of TREESIZE asks for the sum, and the answer replaces the value under the same
    // key.
    if (EDictHas(&record, filekey::TREESIZE)) {
        const std::int64_t size = TreeSize(target->path);
        if (size < 0) return Reply(record, false);
        // The entry is a signed 32-bit number: a tree of 3221225472 bytes is shown as 2147483647
        // instead of turning negative.
        const std::int64_t shown = std::min<std::int64_t>(size, std::numeric_limits<std::int32_t>::max());
        EDictSetLong(&record, filekey::TREESIZE, static_cast<std::int32_t>(shown));
    }
    auto dictionary = std::make_unique<HostDictionary>();
    // PathText returns a temporary string, so the dictionary has to own a copy for its PATH entry.
    dictionary->dict().SetString(hostkey::PATH, dictionary->KeepText(PathText(target->names)));
    dictionary->dict().SetLong(filekey::FILECOUNT, listing->file_count());
    dictionary->dict().SetLong(filekey::FOLDERCOUNT, listing->folder_count());
    // The cast to the interface comes before the conversion to a number, because the receiver
    // turns the number back into a pointer of that interface type.
    EDictSetHandle(&record, filekey::DICT, AddressToWire(static_cast<EDictInterface*>(&dictionary->dict())));
    EDictSetHandle(&record, filekey::FioQuery, AddressToWire(static_cast<FioQuery*>(listing.get())));
    // Moving the unique_ptr leaves the object in place, so the addresses already in the reply stay
    // right. Each query adds to the handle until it is released.
    handle->dictionaries.push_back(std::move(dictionary));
    handle->listings.push_back(std::move(listing));
    return Reply(record, true);
}

bool FileService::Write(EDict& record) {
    Handle* handle = Find(record);
    if (handle == nullptr) return true;
    const std::optional<ResolvedPath> target = NamedFile(record, *handle, true);
    if (!target) return true;
    const EDictInterface* dictionary = WireToAddress<EDictInterface>(EDictGetHandle(&record, filekey::DICT));
    if (dictionary == nullptr) return Refuse(record, "no DICT to write to " + PathText(target->names));
    // CREATE is needed only for a new file; an existing one is replaced without it.
    if (!target->exists && !EDictGetBool(&record, filekey::CREATE)) return Reply(record, false);
    if (target->exists && !fs::is_regular_file(target->path)) return Reply(record, false);
    std::string text;
    std::string error;
    // The whole text is encoded in memory first, so a dictionary that cannot be encoded never
    // reaches the disk.
    if (!EncodeRecordFile(*dictionary, text, error) ||
        !WriteFileAtomically(target->path, text, error, write_fault_)) {
        note_("record file " + FileText(target->names) + " not written: " + error);
        return Reply(record, false);
    }
    return Reply(record, true);
}

bool FileService::Read(EDict& record) {
    Handle* handle = Find(record);
    if (handle == nullptr) return true;
    const std::optional<ResolvedPath> target = NamedFile(record, *handle, false);
    if (!target) return true;
    // Checked before opening, as a folder can carry the requested name too.
    if (!fs::is_regular_file(target->path)) return Reply(record, false);
    std::string error;
    const std::optional<std::string> text = ReadWholeFile(target->path, kMaxRecordFileBytes, error);
    if (!text) {
        note_("record file " + FileText(target->names) + " was not read: " + error);
        return Reply(record, false);
    }
    std::unique_ptr<HostDictionary> dictionary;
    try {
        dictionary = DecodeRecordFile(*text, error);
    } catch (const std::bad_alloc&) {
        // Running out of memory on a file within the limit fails the read, not the host.
        note_("record file " + FileText(target->names) + " was not read: out of memory");
        return Reply(record, false);
    }
    // Decoding failures get their own trace text, which tells a damaged file from one that could
    // not be read.
    if (dictionary == nullptr) {
        note_("record file " + FileText(target->names) + " is damaged and was not read: " + error);
        return Reply(record, false);
    }
    EDictSetHandle(&record, filekey::DICT, AddressToWire(static_cast<EDictInterface*>(&dictionary->dict())));
    handle->dictionaries.push_back(std::move(dictionary));
    return Reply(record, true);
}

bool FileService::Remove(EDict& record) {
    Handle* handle = Find(record);
    if (handle == nullptr) return true;
    std::error_code error;
    // DELETETREE picks the folder form; without it only a single file can go.
    if (!EDictGetBool(&record, filekey::DELETETREE)) {
        const std::optional<ResolvedPath> target = NamedFile(record, *handle, false);
        if (!target) return true;
        // symlink_status looks at the link itself, so a link to a file does not count as a regular
        // file and is refused.
        if (!fs::is_regular_file(fs::symlink_status(target->path, error))) return Reply(record, false);
        return Reply(record, fs::remove(target->path, error) && !error);
    }
    std::vector<std::string> names = handle->folder;
    // ROOT is a folder name here, not the flag it is in ChangeDirectory. In folder {"a"}, ROOT "b"
    // and FOLDERNAME "c" select a/b/c.
    if (EDictHas(&record, filekey::ROOT) && !AppendName(record, filekey::ROOT, names)) return true;
    if (!AppendName(record, filekey::FOLDERNAME, names)) return true;
    const std::optional<ResolvedPath> target = root_.Resolve(names, false);
    if (!target || !fs::is_directory(fs::symlink_status(target->path, error))) return Reply(record, false);
    // An error part way gives STATUS false, though entries removed before it stay removed.
    fs::remove_all(target->path, error);
    return Reply(record, !error);
}

bool FileService::Copy(EDict& record) {
    // The handle only has to exist; its folder plays no part, since both paths count from the
    // root.
    if (Find(record) == nullptr) return true;
    const std::optional<std::string_view> source_text = RequestText(record, filekey::SOURCE);
    const std::optional<std::string_view> destination_text = RequestText(record, filekey::DESTINATION);
    const auto source_names = source_text ? SplitRelativePath(*source_text) : std::nullopt;
    const auto destination_names = destination_text ? SplitRelativePath(*destination_text) : std::nullopt;
    if (!source_names || !destination_names) {
        return Refuse(record, "SOURCE " + Shown(source_text) + " or DESTINATION " + Shown(destination_text) +
                                  " is not a path below the file root");
    }
    const std::optional<ResolvedPath> source = root_.Resolve(*source_names, false);
    // The destination may be missing, while the source must exist. An existing destination is
    // replaced only if it is a regular file.
    const std::optional<ResolvedPath> destination = root_.Resolve(*destination_names, true);
    if (!source || !destination || !fs::is_regular_file(source->path)) return Reply(record, false);
    if (destination->exists && !fs::is_regular_file(destination->path)) return Reply(record, false);
    std::string error;
    if (!CopyFileAtomically(source->path, destination->path, error, write_fault_)) {
        note_("copy of " + Shown(source_text) + " to " + Shown(destination_text) + " failed: " + error);
        return Reply(record, false);
    }
    return Reply(record, true);
}

}  // namespace vellum
