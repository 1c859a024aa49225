#pragma once
// HostRuntime: the composition root of the stand-in host. It puts the host's services behind the host
// ports and writes the trace of the session. One HostRuntime serves the process at a time: Ferrule's
// ports are process-wide.
#include <filesystem>
#include <iostream>
#include <memory>
#include <ostream>
#include <string_view>

#include "vellum/services/app_service.h"
#include "vellum/services/cursor_service.h"
#include "vellum/services/dictionary_service.h"
#include "vellum/services/file_service.h"
#include "vellum/services/input_script.h"
#include "vellum/services/host_paths.h"
#include "vellum/services/host_port_service.h"
#include "vellum/services/menu_service.h"
#include "vellum/services/port_router.h"
#include "vellum/services/property_store.h"
#include "vellum/services/regional_service.h"
#include "vellum/services/resource_library.h"
#include "vellum/services/scene_model.h"
#include "vellum/services/sound_model.h"
#include "vellum/services/trace.h"

namespace vellum {

struct HostOptions {
    // The data dictionaries and scene files.
    std::filesystem::path data_root = kDefaultDataRoot;
    // The one folder that FileIOPort reads and writes below.
    std::filesystem::path file_root = kDefaultFileRoot;
    // The common resources library (libcorvina.so), loaded at start; empty loads none.
    std::filesystem::path resource_library;
    // Where the trace goes; it must outlive the runtime.
    std::ostream* trace = &std::cout;
    Trace::Options trace_options;
};

class HostRuntime {
  public:
    explicit HostRuntime(HostOptions options);
    ~HostRuntime();
    HostRuntime(const HostRuntime&) = delete;
    HostRuntime& operator=(const HostRuntime&) = delete;

    const HostOptions& options() const { return options_; }
    Trace& trace() { return trace_; }
    // The common resources library, or null when none is loaded; scenes resolve cursors against it.
    const ResourceLibrary* resources() const { return resources_.get(); }
    // The scenes and their sprites as the host keeps them.
    const SceneModel& scene_model() const { return scene_model_; }
    SceneModel& scene_model() { return scene_model_; }
    // The application menu; input scripts choose its items through it.
    MenuService& menu_service() { return menu_service_; }
    // Where the input script's events go: the sprites' scenes as the scene model keeps them, with a
    // note in the trace for each event the host does not deliver.
    InputPorts input_ports();
    // What the services are given to add their own lines to the trace.
    NoteFunction note() {
        return [this](std::string_view text) { trace_.Note(text); };
    }

  private:
    HostOptions options_;
    Trace trace_;
    PortRouter app_port_;
    PortRouter res_port_;
    PortRouter file_port_;
    PortRouter sound_port_;
    PortRouter midi_port_;
    PortRouter regional_port_;
    PortRouter rk_port_;
    PortRouter vellum_port_;
    PortRouter log_port_;
    AppService app_service_;
    RegionalService regional_service_;
    HostPortService host_port_service_;
    std::unique_ptr<ResourceLibrary> resources_;
    CursorService cursor_service_;
    PropertyStore property_store_;
    DictionaryService dictionary_service_;
    FileService file_service_;
    // The names of menus: after the dictionaries, before the scenes.
    MenuService menu_service_;
    // After every service that takes AppPort 30013 and 30059 names first (the dictionaries, the menus):
    // the scene model takes any name that is left.
    SceneModel scene_model_;
    SoundModel sound_model_;
};

}  // namespace vellum
