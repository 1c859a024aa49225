#pragma once
// Test support: a fresh host with the real property store, dictionary service and file service over
// temporary data and file roots, and the notes the services write into the trace.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "wire/host_keywords.h"
#include "vellum/ferrule/ferrule.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/dictionary_service.h"
#include "vellum/services/file_service.h"
#include "vellum/services/port_router.h"
#include "vellum/services/property_store.h"

namespace vellum::testing {

// A folder under the system's temporary folder, removed with everything in it at the end.
class TempFolder {
  public:
    TempFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vellum-test-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline void WriteText(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The host as the module sees it: AppPort, ResPort and FileIOPort served by the real services.
class HostData {
  public:
    HostData() : HostData(std::filesystem::path()) {}
    // `data_root` empty: a temporary one.
    explicit HostData(const std::filesystem::path& data_root)
        : reset_(),
          data_root_(data_root.empty() ? temp_.path() / "data" : data_root),
          file_root_(temp_.path() / "files"),
          app_port_(hostkey::AppPort),
          res_port_(hostkey::ResPort),
          file_port_(KoNameGet("FileIOPort")),
          dictionaries_(app_port_, res_port_, store_, data_root_, Note()),
          files_(file_port_, file_root_, Note()) {
        std::filesystem::create_directories(data_root_);
    }

    PropertyStore& store() { return store_; }
    FileService& files() { return files_; }
    const std::filesystem::path& data_root() const { return data_root_; }
    const std::filesystem::path& file_root() const { return file_root_; }
    const std::vector<std::string>& notes() const { return notes_; }
    PortRouter& app_port() { return app_port_; }

    void WriteDictionary(std::string_view file_name, std::string_view json) {
        WriteText(data_root_ / file_name, json);
    }

  private:
    struct ResetHost {
        ResetHost() { ferrule::Reset(); }
    };
    NoteFunction Note() {
        return [this](std::string_view text) { notes_.emplace_back(text); };
    }

    ResetHost reset_;
    TempFolder temp_;
    std::filesystem::path data_root_;
    std::filesystem::path file_root_;
    std::vector<std::string> notes_;
    PortRouter app_port_;
    PortRouter res_port_;
    PortRouter file_port_;
    PropertyStore store_;
    DictionaryService dictionaries_;
    FileService files_;
};

}  // namespace vellum::testing
