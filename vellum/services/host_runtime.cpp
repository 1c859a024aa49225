/*
 * Builds the host's services around one router for each port and feeds their notes into a single
 * trace. Members are constructed in the order the header declares them, and that order matters:
 * options, trace and routers come first because the services take references to them. The
 * destructor body undoes the one registration made outside the object.
 */
#include "vellum/services/host_runtime.h"

#include <string>
#include <utility>

#include "wire/host_keywords.h"
#include "wire/ports/file_port_keys.h"
#include "vellum/ferrule/ferrule_host.h"

namespace vellum {
namespace {

std::unique_ptr<ResourceLibrary> LoadResources(const std::filesystem::path& path, Trace& trace) {
    // An empty path means no library was asked for, so null is returned without a note; a failed
    // load also gives null but leaves its reason in the trace.
    if (path.empty()) return nullptr;
    std::string error;
    std::unique_ptr<ResourceLibrary> library = ResourceLibrary::Load(path, &error);
    if (library == nullptr) trace.Note("common resources not loaded: " + error);
    return library;
}

}  // namespace

HostRuntime::HostRuntime(HostOptions options)
    : options_(std::move(options)),
      trace_(*options_.trace, options_.trace_options),
      app_port_(hostkey::AppPort),
      res_port_(hostkey::ResPort),
      file_port_(filekey::FileIOPort),
      sound_port_(hostkey::SoundPort),
      midi_port_(hostkey::MIDIPort),
      regional_port_(hostkey::RegionalPort),
      rk_port_(hostkey::RKPORT),
      vellum_port_(hostkey::VellumPort),
      log_port_(hostkey::LogPort),
      app_service_(app_port_, note()),
      regional_service_(regional_port_, rk_port_),
      host_port_service_(vellum_port_, log_port_, note()),
      resources_(LoadResources(options_.resource_library, trace_)),
      cursor_service_(app_port_, resources_.get(), note()),
      dictionary_service_(app_port_, res_port_, property_store_, options_.data_root, note()),
      file_service_(file_port_, options_.file_root, note()),
      menu_service_(app_port_, options_.data_root, note()),
      scene_model_(app_port_, options_.data_root, options_.file_root, resources_.get(), note()),
      sound_model_(sound_port_, midi_port_, scene_model_, options_.data_root, note()) {
    for (PortRouter* router :
         {&app_port_, &res_port_, &file_port_, &sound_port_, &midi_port_, &regional_port_, &rk_port_, &vellum_port_,
          &log_port_}) {
        const NameAtom port = router->port();
        // The port is captured by value because the loop variable is gone when the handler runs.
        router->OnUnhandled([this, port](const EDict& record) {
            trace_.Note(FormatName(port) + ": no service for " + FormatMessage(EDictGetMsg(&record)));
        });
    }
    // The lambda captures nothing and receives the trace through the context pointer instead.
    ferrule::SetNameTableFullNote(
        [](void* context, std::string_view text) {
            static_cast<Trace*>(context)->Note("name table full: no name for " + QuoteText(std::string(text).c_str()));
        },
        &trace_);
}

HostRuntime::~HostRuntime() {
    // The registered context points at trace_, so it is cleared before the members are destroyed.
    ferrule::SetNameTableFullNote(nullptr, nullptr);
}

InputPorts HostRuntime::input_ports() {
    InputPorts ports = DefaultInputPorts();
    // This callback and those below capture this, so the returned ports must not be used after the
    // runtime is gone.
    ports.sprite_target = [this](NameAtom sprite, bool pointing) {
        return scene_model_.InputTarget(sprite, pointing);
    };
    ports.scene_port = [this] { return scene_model_.ShownScenePort(); };
    ports.following = [this] { return scene_model_.FollowingSprite(); };
    ports.note = note();
    ports.choose_menu_item = [this](const std::string& message, NameAtom port) {
        menu_service_.Choose(message, port);
    };
    ports.type_into_focus = [this](std::int32_t ascii) { return scene_model_.TypeIntoFocus(ascii); };
    ports.sprite_position = [this](NameAtom sprite, std::int32_t* x, std::int32_t* y) {
        return scene_model_.ShownPosition(sprite, x, y);
    };
    return ports;
}

}  // namespace vellum
