/*
 * Registers one static callback for a port and offers each incoming record to the handlers of its
 * message number until one returns true.
 */
#include "vellum/services/port_router.h"

#include <utility>

#include "vellum/ferrule/ferrule_host.h"

namespace vellum {

PortRouter::PortRouter(NameAtom port) : port_(port) { ferrule::ServePort(port_, &PortRouter::Serve, this); }

PortRouter::~PortRouter() { ferrule::UnservePort(port_); }

void PortRouter::On(std::uint16_t message, Handler handler) {
    routes_.push_back(Route{message, std::move(handler)});
}

void PortRouter::OnUnhandled(std::function<void(const EDict&)> fallback) { unhandled_ = std::move(fallback); }

void PortRouter::Serve(void* context, NameAtom /*port*/, EDict* record) {
    auto* self = static_cast<PortRouter*>(context);
    const std::uint16_t message = EDictGetMsg(record);
    for (Route& route : self->routes_) {
        // A handler that returns false leaves the record, with whatever it already wrote there, to
        // later routes of the same number.
        if (route.message == message && route.handler(*record)) return;
    }
    if (self->unhandled_) self->unhandled_(*record);
}

}  // namespace vellum
