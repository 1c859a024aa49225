#pragma once
// FileService: the host's FileIOPort. Each handle has its own current folder below the file root and
// owns the dictionaries and listings that the host gave out through it, which stay valid until the
// handle is released.
//
//   30062           a new handle: HANDLE, STATUS
//   30003 {HANDLE}  releases it
//   30052 {HANDLE, ROOT | PARENT | [ROOT] CREATE and/or CHANGE with DIRECTORY}  changes or makes a folder
//   30049 {HANDLE, [FOLDERNAME], [TREESIZE]}  the folder's DICT (PATH, FILECOUNT, FOLDERCOUNT), its
//                   listing FioQuery, and with TREESIZE the bytes of its whole tree
//   30073 {HANDLE, CREATE, FILENAME, DICT}  writes the dictionary as a record file, atomically
//   30013 {HANDLE, FILENAME}  reads a record file: DICT
//   30004 {HANDLE, FILENAME} deletes a file; {HANDLE, DELETETREE, [ROOT text], FOLDERNAME} a folder tree
//   30078 {HANDLE, SOURCE, DESTINATION}  copies a file, atomically
// Every reply carries STATUS. FILENAME, DIRECTORY, FOLDERNAME and ROOT are single names in the current
// folder; SOURCE and DESTINATION are paths from the file root as PATH gives them ("product/guest/x").
// Anything that would leave the root is refused with STATUS false and a line in the trace.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "wire/edict.h"
#include "vellum/services/app_service.h"
#include "vellum/services/atomic_file.h"
#include "vellum/services/confined_path.h"
#include "vellum/services/folder_listing.h"
#include "vellum/services/host_dictionary.h"
#include "vellum/services/port_router.h"

namespace vellum {

class FileService {
  public:
    FileService(PortRouter& file_port, const std::filesystem::path& file_root, NoteFunction note);
    FileService(const FileService&) = delete;
    FileService& operator=(const FileService&) = delete;

    // Test switches: 30062 refuses every new handle; writes fail half-way as on a full disk.
    void SetRefuseNewHandles(bool refuse) { refuse_new_handles_ = refuse; }
    void SetWriteFault(WriteFault fault) { write_fault_ = fault; }

    const std::filesystem::path& root() const { return root_.path(); }
    std::size_t open_handles() const { return handles_.size(); }
    // The dictionaries and listings that live handles hold for the module.
    std::size_t held_objects() const {
        std::size_t held = 0;
        for (const auto& [number, handle] : handles_) held += handle.dictionaries.size() + handle.listings.size();
        return held;
    }

  private:
    struct Handle {
        std::vector<std::string> folder;  // names from the root, as on disk
        std::vector<std::unique_ptr<HostDictionary>> dictionaries;
        std::vector<std::unique_ptr<FolderListing>> listings;
    };

    // The request's handle; null (and the request refused) when there is none.
    Handle* Find(EDict& record);
    // Replies STATUS false and notes why.
    bool Refuse(EDict& record, const std::string& why);
    // Appends the single name under `key`; false (and the request refused) when it is no single name.
    bool AppendName(EDict& record, NameAtom key, std::vector<std::string>& names);
    // The file that FILENAME names in the handle's folder; nullopt when the request is answered.
    std::optional<ResolvedPath> NamedFile(EDict& record, const Handle& handle, bool may_be_missing);

    bool NewHandle(EDict& record);
    bool Release(EDict& record);
    bool ChangeDirectory(EDict& record);
    bool Query(EDict& record);
    bool Write(EDict& record);
    bool Read(EDict& record);
    bool Remove(EDict& record);
    bool Copy(EDict& record);
    // The first time a folder is entered: the temporaries of unfinished writes in it are removed.
    void SweepTemporaries(const ResolvedPath& folder);

    ConfinedRoot root_;
    NoteFunction note_;
    std::map<std::uint32_t, Handle> handles_;
    std::uint32_t next_handle_ = 1;
    bool refuse_new_handles_ = false;
    WriteFault write_fault_ = WriteFault::kNone;
    std::set<std::string> swept_;
};

}  // namespace vellum
