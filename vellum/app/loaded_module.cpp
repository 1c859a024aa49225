/*
 * Loads a library and looks up handlers in it by name; failures are kept as text in error_, and a
 * handler must not be called once its LoadedModule is destroyed.
 */
#include "vellum/app/loaded_module.h"

#include <dlfcn.h>

namespace vellum {

LoadedModule::LoadedModule(const std::string& path) {
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* why = dlerror();
        error_ = why != nullptr ? why : "cannot load " + path;
    }
}

LoadedModule::~LoadedModule() {
    if (handle_ != nullptr) dlclose(handle_);
}

VlPortHandler LoadedModule::Handler(const char* name) {
    if (handle_ == nullptr) return nullptr;
    // Clears any earlier failure, so that the dlerror() below speaks of this lookup.
    dlerror();
    void* symbol = dlsym(handle_, name);
    if (symbol == nullptr) {
        const char* why = dlerror();
        error_ = why != nullptr ? why : std::string("no symbol ") + name;
        return nullptr;
    }
    return reinterpret_cast<VlPortHandler>(symbol);
}

}  // namespace vellum
