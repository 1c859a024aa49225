#pragma once
// PortRouter: the host service behind one host port, split by message number, so that each part of
// the stand-in host (dictionaries, files, scenes, cursors ...) registers only the requests it serves.
#include <cstdint>
#include <functional>
#include <vector>

#include "wire/edict.h"

namespace vellum {

class PortRouter {
public:
    // Takes the request and writes reply keys into it; answers false to let the next handler try.
    using Handler = std::function<bool(EDict& record)>;

    explicit PortRouter(NameAtom port);
    ~PortRouter();
    PortRouter(const PortRouter&) = delete;
    PortRouter& operator=(const PortRouter&) = delete;

    NameAtom port() const { return port_; }

    // Handlers of one message are tried in the order they were registered.
    void On(std::uint16_t message, Handler handler);

    // Called for a message no handler took (for the trace); may be empty.
    void OnUnhandled(std::function<void(const EDict& record)> fallback);

private:
    static void Serve(void* context, NameAtom port, EDict* record);

    struct Route {
        std::uint16_t message;
        Handler handler;
    };
    NameAtom port_;
    std::vector<Route> routes_;
    std::function<void(const EDict&)> unhandled_;
};

}  // namespace vellum
