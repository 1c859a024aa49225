#pragma once
// Trace: the stand-in host's account of a session. It watches every record that crosses a port and
// writes one line per request, reply, post, delivery and host event, plus the notes that the host's
// services add. The format is stable and documented in vellum/README.md, so that tests and people can
// follow a session line by line.
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "wire/edict.h"
#include "wire/record_text.h"
#include "vellum/ferrule/ferrule_host.h"

namespace vellum {

class Trace : public ferrule::Observer {
  public:
    struct Options {
        // Ticks of TimerPortTick and TimerPortSeconds come twenty-one times a second, and the frames'
        // draw requests (30072) with them; they are left out unless asked for.
        bool ticks = false;
    };

    // Registers itself with the host for its whole life; `out` must outlive it.
    explicit Trace(std::ostream& out);
    Trace(std::ostream& out, Options options);
    ~Trace() override;
    Trace(const Trace&) = delete;
    Trace& operator=(const Trace&) = delete;

    void OnRecord(ferrule::Delivery delivery, NameAtom port, const EDict& record,
                  std::int32_t delay) override;

    // A line of the host's own ("dictionary X failed to load: ..."), stamped with the host clock.
    void Note(std::string_view text);

  private:
    // One line: the post's delay when given, and the entries against `request` for a reply to one.
    void WriteLine(std::string_view kind, NameAtom port, const EDict& record, const std::int32_t* delay,
                   const EDict* request);

    std::ostream& out_;
    Options options_;
    NameAtom tick_port_;
    NameAtom seconds_port_;
    // The requests whose replies are still to come, innermost last (sends nest).
    std::vector<EDict> open_sends_;
    HandleLabels handles_;
    std::string line_;
};

}  // namespace vellum
