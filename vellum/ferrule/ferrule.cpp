// Ferrule: names, ports, posts and the virtual clock of the stand-in host.
// Everything runs on the host's one thread; there is no locking.
#include <algorithm>
#include <array>
#include <chrono>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <vector>

#include "vellum/ferrule/ferrule.h"
#include "wire/edict.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/ferrule/name_table.h"

namespace {

constexpr std::uint16_t kTickMessage = 30040;
constexpr std::size_t kMaxHandlersPerPort = 16;

// The table and the host below are never destroyed: module objects destroyed at process exit
// (after this library's own statics) may still intern names or post their last requests.
ferrule::NameTable& Names() {
    static ferrule::NameTable* const table = new ferrule::NameTable;
    return *table;
}

struct Port {
    std::array<VlPortHandler, kMaxHandlersPerPort> handlers{};
    std::size_t count = 0;
    ferrule::HostService service = nullptr;
    void* context = nullptr;
};

struct PendingPost {
    std::uint32_t due;
    std::uint64_t sequence;
    NameAtom port;
    EDict record;
};

// Earliest due time first, then first in first out.
struct LaterPost {
    bool operator()(const PendingPost& a, const PendingPost& b) const {
        return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
    }
};

struct Host {
    std::unordered_map<NameAtom, Port> ports;
    std::vector<ferrule::Observer*> observers;
    std::vector<PendingPost> posts;  // a heap ordered by LaterPost
    std::uint64_t next_sequence = 0;
    std::uint32_t now = ferrule::kClockStart;
    std::uint32_t next_second = ferrule::kClockStart + 1000;
    bool quit = false;
    bool wall_clock = false;
    ferrule::PropertyLookup lookup = nullptr;
    NameAtom tick_port = 0;
    NameAtom seconds_port = 0;

    Host() { posts.reserve(256); }
};

Host& TheHost() {
    static Host* const host = new Host;
    return *host;
}

void Notify(ferrule::Delivery delivery, NameAtom port, const EDict& record, std::int32_t delay) {
    const auto& observers = TheHost().observers;
    for (std::size_t i = 0; i < observers.size(); ++i) observers[i]->OnRecord(delivery, port, record, delay);
}

// Runs the service and the handlers of a port. The handler list is copied first, so handlers may
// attach or detach during delivery; nested deliveries work the same way.
void Deliver(NameAtom port, EDict* record) {
    Host& host = TheHost();
    record->time = host.now;
    const auto found = host.ports.find(port);
    if (found == host.ports.end()) return;
    const Port snapshot = found->second;
    if (snapshot.service != nullptr) snapshot.service(snapshot.context, port, record);
    for (std::size_t i = 0; i < snapshot.count; ++i) snapshot.handlers[i](record);
}

// Ferrule links against none of the record library (a program need not pull it in), so it fills
// the fresh record itself.
void DeliverTick(NameAtom port) {
    EDict record{};
    record.used = kEDictDataStart;
    record.message = kTickMessage;
    ferrule::DeliverEvent(port, &record);
}

}  // namespace

extern "C" {

bool VlPortSend(NameAtom port, EDict* record) {
    if (record == nullptr) return false;
    record->time = TheHost().now;
    Notify(ferrule::Delivery::Send, port, *record, 0);
    Deliver(port, record);
    Notify(ferrule::Delivery::Reply, port, *record, 0);
    return true;
}

bool VlPortPost(NameAtom port, const EDict* record, std::int32_t delay) {
    if (record == nullptr) return false;
    Host& host = TheHost();
    const std::uint32_t wait = delay > 0 ? static_cast<std::uint32_t>(delay) : 0;
    host.posts.push_back(PendingPost{host.now + wait, host.next_sequence++, port, *record});
    std::push_heap(host.posts.begin(), host.posts.end(), LaterPost{});
    Notify(ferrule::Delivery::Post, port, *record, delay);
    return true;
}

bool VlPortAttach(NameAtom port, VlPortHandler handler) {
    if (handler == nullptr) return false;
    Port& entry = TheHost().ports[port];
    const auto end = entry.handlers.begin() + entry.count;
    if (std::find(entry.handlers.begin(), end, handler) != end) return true;
    if (entry.count == entry.handlers.size()) return false;
    entry.handlers[entry.count++] = handler;
    return true;
}

bool VlPortDetach(NameAtom port, VlPortHandler handler) {
    Host& host = TheHost();
    const auto found = host.ports.find(port);
    if (found == host.ports.end()) return false;
    Port& entry = found->second;
    const auto end = entry.handlers.begin() + entry.count;
    const auto at = std::find(entry.handlers.begin(), end, handler);
    if (at == end) return false;
    std::copy(at + 1, end, at);
    entry.handlers[--entry.count] = nullptr;
    return true;
}

NameAtom KoNameGet(const char* text) {
    if (text == nullptr) return 0;
    return Names().Intern(text);
}

const char* KoNameGetString(NameAtom name) { return Names().Text(name); }

NameAtom KoNameGetUnique() { return Names().Unique(); }

PSValue* PSGet(const PSValue* key) {
    const ferrule::PropertyLookup lookup = TheHost().lookup;
    return lookup != nullptr && key != nullptr ? lookup(key) : nullptr;
}

}  // extern "C"

namespace ferrule {

void ServePort(NameAtom port, HostService service, void* context) {
    Port& entry = TheHost().ports[port];
    entry.service = service;
    entry.context = context;
}

void UnservePort(NameAtom port) {
    Host& host = TheHost();
    const auto found = host.ports.find(port);
    if (found == host.ports.end()) return;
    found->second.service = nullptr;
    found->second.context = nullptr;
}

bool IsServed(NameAtom port) {
    const Host& host = TheHost();
    const auto found = host.ports.find(port);
    return found != host.ports.end() && found->second.service != nullptr;
}

void AddObserver(Observer* observer) {
    auto& observers = TheHost().observers;
    if (observer != nullptr && std::find(observers.begin(), observers.end(), observer) == observers.end()) {
        observers.push_back(observer);
    }
}

void RemoveObserver(Observer* observer) {
    auto& observers = TheHost().observers;
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void DeliverEvent(NameAtom port, EDict* record) {
    if (record == nullptr) return;
    record->time = TheHost().now;
    Notify(Delivery::Event, port, *record, 0);
    Deliver(port, record);
}

std::uint32_t Now() { return TheHost().now; }

void DeliverDuePosts() {
    Host& host = TheHost();
    // Posts made while this turn delivers wait for the next turn, so a handler that posts to itself
    // with no delay cannot keep the host in one turn for ever.
    const std::uint64_t last_sequence = host.next_sequence;
    while (!host.posts.empty()) {
        const PendingPost& front = host.posts.front();
        if (front.due > host.now || front.sequence >= last_sequence) break;
        std::pop_heap(host.posts.begin(), host.posts.end(), LaterPost{});
        PendingPost post = host.posts.back();
        host.posts.pop_back();
        post.record.time = host.now;
        Notify(Delivery::Delivered, post.port, post.record, 0);
        Deliver(post.port, &post.record);
    }
}

std::size_t PendingPosts() { return TheHost().posts.size(); }

void Tick() {
    Host& host = TheHost();
    if (host.wall_clock) std::this_thread::sleep_for(std::chrono::milliseconds(kTickMs));
    if (host.tick_port == 0) host.tick_port = KoNameGet("TimerPortTick");
    if (host.seconds_port == 0) host.seconds_port = KoNameGet("TimerPortSeconds");
    host.now += kTickMs;
    DeliverTick(host.tick_port);
    if (host.now >= host.next_second) {
        host.next_second += 1000;
        DeliverTick(host.seconds_port);
    }
    DeliverDuePosts();
}

void SetClock(std::uint32_t start) {
    Host& host = TheHost();
    host.now = start;
    host.next_second = start + 1000;
}

void AdvanceClock(std::uint32_t ms) {
    TheHost().now += ms;
    DeliverDuePosts();
}

void RunFor(std::uint32_t ms) {
    Host& host = TheHost();
    const std::uint32_t end = host.now + ms;
    // Posts made before the loop starts (the module's start-up) are delivered on the first turn.
    DeliverDuePosts();
    while (!host.quit && host.now < end) Tick();
}

void SetWallClock(bool on) { TheHost().wall_clock = on; }

void RequestQuit() { TheHost().quit = true; }

bool QuitRequested() { return TheHost().quit; }

void SetPropertyLookup(PropertyLookup lookup) { TheHost().lookup = lookup; }

std::size_t NamesLeft() { return Names().Left(); }

NameAtom FindName(std::string_view text) { return Names().Find(text); }

NameAtom InternName(std::string_view text) { return Names().Intern(text); }

void SetNameTableFullNote(NameTableFullNote note, void* context) { Names().SetFullNote(note, context); }

void Reset() {
    Names().SetFullNote(nullptr, nullptr);
    Host& host = TheHost();
    host.ports.clear();
    host.observers.clear();
    host.posts.clear();
    host.next_sequence = 0;
    host.now = kClockStart;
    host.next_second = kClockStart + 1000;
    host.quit = false;
    host.wall_clock = false;
    host.lookup = nullptr;
}

}  // namespace ferrule
