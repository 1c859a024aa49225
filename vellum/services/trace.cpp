/*
 * Writes one line of text for each record the ferrule host reports, apart from the ticks and draw
 * requests that the options leave out. The Trace observes the host from its constructor to its
 * destructor, and the stream must outlive it. OnRecord picks the word for the kind of delivery and
 * WriteLine builds the line. Sent records are kept on a stack until their replies come, so that a
 * reply can be written as what changed.
 */
#include "vellum/services/trace.h"

#include <charconv>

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
            // The copy is taken now because a handler writes its reply into the same record;
            // without it there would be nothing to compare the reply with.
            open_sends_.push_back(record);
            WriteLine("send", port, record, nullptr, nullptr);
            break;
        case Delivery::Reply:
            // With no send on the stack, as when the Trace began during one, the reply is written
            // with all its entries.
            if (open_sends_.empty()) {
                WriteLine("reply", port, record, nullptr, nullptr);
            } else {
                // Nested sends are answered innermost first, so the last one kept is the request
                // that belongs to this reply.
                WriteLine("reply", port, record, nullptr, &open_sends_.back());
                open_sends_.pop_back();
            }
            break;
        case Delivery::Post:
            WriteLine("post", port, record, &delay, nullptr);
            break;
        case Delivery::Delivered:
            WriteLine("deliver", port, record, nullptr, nullptr);
            break;
        case Delivery::Event: {
            const bool tick =
                EDictGetMsg(&record) == hostmsg::kTick && (port == tick_port_ || port == seconds_port_);
            // A frame's draw requests come with every tick, and are left out with them.
            const bool frame = EDictGetMsg(&record) == hostmsg::kDraw;
            if ((tick || frame) && !options_.ticks) return;
            WriteLine("event", port, record, nullptr, nullptr);
            break;
        }
    }
}

void Trace::Note(std::string_view text) {
    out_ << ferrule::Now() << " note " << text << '\n';
}

void Trace::WriteLine(std::string_view kind, NameAtom port, const EDict& record, const std::int32_t* delay,
                      const EDict* request) {
    // The line is built in one reused text and written at once: a stream insertion per part costs
    // more than the parts.
    char number[16];
    // The digits land in number while the arguments are being evaluated, so they are there when
    // assign or append reads them. The next call overwrites them.
    const auto number_length = [&number](auto value) {
        return static_cast<std::size_t>(std::to_chars(number, number + sizeof number, value).ptr - number);
    };
    line_.assign(number, number_length(ferrule::Now()));
    line_ += ' ';
    line_ += kind;
    line_ += ' ';
    AppendName(line_, port);
    line_ += ' ';
    AppendMessage(line_, EDictGetMsg(&record));
    // A null pointer means the delivery has no delay to show; a post with delay 0 still writes "
    // delay=0".
    if (delay != nullptr) {
        line_ += " delay=";
        line_.append(number, number_length(*delay));
    }
    const std::size_t before_entries = line_.size();
    line_ += ' ';
    if (request != nullptr) {
        AppendReplyEntries(line_, *request, record, &handles_);
    } else {
        AppendEntries(line_, record, EntryStyle::kTyped, &handles_);
    }
    // If no entry followed the space added above, it is taken off again, so a record without keys
    // ends in its message number and not in a blank.
    if (line_.size() == before_entries + 1) line_.pop_back();
    line_ += '\n';
    out_.write(line_.data(), static_cast<std::streamsize>(line_.size()));
}

}  // namespace vellum
