#pragma once
// HostTimers: what the stand-in host does later, on the virtual clock. A timer is a record posted with
// a delay to a port of the host's own; when the host delivers it, the timer's action runs (it raises
// the event the record announces). So every timer shows in the trace, with the event it will raise,
// and follows the host's delivery order exactly. A cancelled timer's record still arrives and is
// dropped.
#include <cstdint>
#include <functional>
#include <map>
#include <string_view>

#include "wire/edict.h"

namespace vellum {

class HostTimers {
  public:
    using Action = std::function<void()>;

    // Serves `port_name`, a port that only the host posts to.
    explicit HostTimers(std::string_view port_name);
    ~HostTimers();
    HostTimers(const HostTimers&) = delete;
    HostTimers& operator=(const HostTimers&) = delete;

    // Runs `action` `delay` ms from now (the next turn for 0 or less). `shown` is the record posted for
    // the trace; the timer's number is added to it. Returns that number, never 0.
    std::uint32_t Schedule(std::int32_t delay, const EDict& shown, Action action);
    // Drops a timer that has not run; 0 and unknown numbers are ignored.
    void Cancel(std::uint32_t timer);
    bool IsPending(std::uint32_t timer) const;
    // Milliseconds until a pending timer runs (0 when due); 0 for one that is not pending.
    std::uint32_t Remaining(std::uint32_t timer) const;

  private:
    static void Serve(void* context, NameAtom port, EDict* record);

    struct Timer {
        std::uint32_t due;
        Action action;
    };
    NameAtom port_;
    NameAtom timer_key_;
    std::uint32_t next_ = 1;
    std::map<std::uint32_t, Timer> timers_;
};

}  // namespace vellum
