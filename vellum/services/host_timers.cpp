/*
 * Runs actions later by posting a numbered record to a port that this object serves itself. The
 * map holds the pending timers, and a delivered record runs an action only if its number is still
 * there.
 */
#include "vellum/services/host_timers.h"

#include <string>
#include <utility>

#include "vellum/ferrule/ferrule_host.h"

namespace vellum {

HostTimers::HostTimers(std::string_view port_name)
    : port_(KoNameGet(std::string(port_name).c_str())), timer_key_(KoNameGet("TIMER")) {
    ferrule::ServePort(port_, &HostTimers::Serve, this);
}

HostTimers::~HostTimers() {
    ferrule::UnservePort(port_);
}

std::uint32_t HostTimers::Schedule(std::int32_t delay, const EDict& shown, Action action) {
    const std::uint32_t timer = next_++;
    // When the counter wraps around it skips 0, which is never handed out as a timer.
    if (next_ == 0) next_ = 1;
    const std::uint32_t wait = delay > 0 ? static_cast<std::uint32_t>(delay) : 0;
    timers_[timer] = Timer{ferrule::Now() + wait, std::move(action)};
    EDict record = shown;
    EDictSetLong(&record, timer_key_, static_cast<std::int32_t>(timer));
    VlPortPost(port_, &record, delay);
    return timer;
}

void HostTimers::Cancel(std::uint32_t timer) {
    // The posted record cannot be recalled here; Serve finds no entry for it and returns.
    timers_.erase(timer);
}

bool HostTimers::IsPending(std::uint32_t timer) const {
    return timers_.count(timer) != 0;
}

std::uint32_t HostTimers::Remaining(std::uint32_t timer) const {
    const auto found = timers_.find(timer);
    if (found == timers_.end()) return 0;
    const std::uint32_t now = ferrule::Now();
    return found->second.due > now ? found->second.due - now : 0;
}

void HostTimers::Serve(void* context, NameAtom /*port*/, EDict* record) {
    auto* self = static_cast<HostTimers*>(context);
    const auto timer = static_cast<std::uint32_t>(EDictGetLong(record, self->timer_key_));
    const auto found = self->timers_.find(timer);
    if (found == self->timers_.end()) return;
    // The action is moved out and its entry erased first, so the action may schedule or cancel
    // timers without disturbing this one.
    Action action = std::move(found->second.action);
    self->timers_.erase(found);
    action();
}

}  // namespace vellum
