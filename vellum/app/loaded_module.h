#pragma once
// LoadedModule: a plug-in module of the host, loaded with dlopen for the object's life.
#include <string>

#include "vellum/ferrule/ferrule.h"

namespace vellum {

class LoadedModule {
  public:
    // Loads the shared library at `path`; check loaded() and error().
    explicit LoadedModule(const std::string& path);
    ~LoadedModule();
    LoadedModule(const LoadedModule&) = delete;
    LoadedModule& operator=(const LoadedModule&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // The exported port handler of that name, or null (and error() says why).
    VlPortHandler Handler(const char* name);

  private:
    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace vellum
