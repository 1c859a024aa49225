#include "vellum/services/trace.h"

#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace vellum {

Trace::Trace(std::ostream& out) : Trace(out, Options{}) {}

Trace::Trace(std::ostream& out, Options options)
    : out_(out),
      options_(options),
      tick_port_(hostkey::TimerPortTick),
      seconds_port_(hostkey::TimerPortSeconds) {
    open_sends_.reserve(16);
    ferrule::AddObserver(this);
}

Trace::~Trace() {
    ferrule::RemoveObserver(this);
    out_.flush();
}

void Trace::OnRecord(ferrule::Delivery delivery, NameAtom port, const EDict& record, std::int32_t delay) {
    using ferrule::Delivery;
    switch (delivery) {
        case Delivery::Send:
            open_sends_.push_back(record);
            WriteLine("send", port, record, {}, FormatEntries(record, EntryStyle::kTyped, &handles_));
            break;
        case Delivery::Reply:
            if (open_sends_.empty()) {
                WriteLine("reply", port, record, {}, FormatEntries(record, EntryStyle::kTyped, &handles_));
            } else {
                WriteLine("reply", port, record, {},
                          FormatReplyEntries(open_sends_.back(), record, &handles_));
                open_sends_.pop_back();
            }
            break;
        case Delivery::Post:
            WriteLine("post", port, record, "delay=" + std::to_string(delay),
                      FormatEntries(record, EntryStyle::kTyped, &handles_));
            break;
        case Delivery::Delivered:
            WriteLine("deliver", port, record, {}, FormatEntries(record, EntryStyle::kTyped, &handles_));
            break;
        case Delivery::Event: {
            const bool tick =
                EDictGetMsg(&record) == hostmsg::kTick && (port == tick_port_ || port == seconds_port_);
            // A frame's draw requests come with every tick, and are left out with them.
            const bool frame = EDictGetMsg(&record) == hostmsg::kDraw;
            if ((tick || frame) && !options_.ticks) return;
            WriteLine("event", port, record, {}, FormatEntries(record, EntryStyle::kTyped, &handles_));
            break;
        }
    }
}

void Trace::Note(std::string_view text) {
    out_ << ferrule::Now() << " note " << text << '\n';
}

void Trace::WriteLine(std::string_view kind, NameAtom port, const EDict& record, std::string_view extra,
                      std::string_view entries) {
    out_ << ferrule::Now() << ' ' << kind << ' ' << FormatName(port) << ' '
         << FormatMessage(EDictGetMsg(&record));
    if (!extra.empty()) out_ << ' ' << extra;
    if (!entries.empty()) out_ << ' ' << entries;
    out_ << '\n';
}

}  // namespace vellum
