#pragma once
// The host's side of Ferrule: what the stand-in host runtime and the tests use to serve host ports,
// drive the virtual clock and watch every record that crosses. The module never includes this.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "vellum/ferrule/ferrule.h"

namespace ferrule {

// The host service behind a host port. It reads the request and writes its reply keys into the same
// record. `context` is what was given to ServePort.
using HostService = void (*)(void* context, NameAtom port, EDict* record);

// Puts a host service behind a port (replacing an earlier one). Module handlers attached to the same
// port still run after the service.
void ServePort(NameAtom port, HostService service, void* context);
void UnservePort(NameAtom port);
bool IsServed(NameAtom port);

// How a record reached a port, for observers.
enum class Delivery {
    Send,       // VlPortSend, reported before the handlers run (the request as built)
    Reply,      // the same record after the handlers ran (reply keys included)
    Post,       // VlPortPost, reported when queued (delay is the asked delay)
    Delivered,  // a queued post reaching its port
    Event,      // an event the host itself raises (DeliverEvent)
};

// Sees every record that crosses a port. Observers must not keep the record's address.
class Observer {
public:
    virtual ~Observer() = default;
    virtual void OnRecord(Delivery delivery, NameAtom port, const EDict& record, std::int32_t delay) = 0;
};

// Observers are not owned; remove one before it is destroyed.
void AddObserver(Observer* observer);
void RemoveObserver(Observer* observer);

// The host raises an event: stamps the clock and runs the port's service and handlers at once.
void DeliverEvent(NameAtom port, EDict* record);

// The virtual clock in milliseconds; it starts at kClockStart.
inline constexpr std::uint32_t kClockStart = 10000;
inline constexpr std::uint32_t kTickMs = 50;
std::uint32_t Now();

// One turn of the host loop: advances the clock by one tick, delivers 30040 to TimerPortTick, 30040 to
// TimerPortSeconds when a whole second has passed, then every post that is due.
void Tick();
// Runs ticks until `ms` have passed or a quit was asked (see RequestQuit).
void RunFor(std::uint32_t ms);
// Sets the clock to `start` before a session begins (the next whole second is 1000 ms on). The module
// seeds its random generator from the clock at its start, so the start chooses the session's random
// choices.
void SetClock(std::uint32_t start);
// Moves the clock on by `ms` without a tick (for input that arrives between two ticks), then delivers
// the posts that are due.
void AdvanceClock(std::uint32_t ms);
// Delivers the posts that are due now without advancing the clock.
void DeliverDuePosts();
std::size_t PendingPosts();

// Wall-clock mode: Tick() sleeps so that a tick lasts kTickMs of real time.
void SetWallClock(bool on);

// Set by the host's quit service; RunFor stops at the end of the current tick.
void RequestQuit();
bool QuitRequested();

// Where PSGet looks; null until a property store is installed.
using PropertyLookup = PSValue* (*)(const PSValue* key);
void SetPropertyLookup(PropertyLookup lookup);

// The name table. NamesLeft: how many more names (texts or unique names) it can hand out. FindName: the
// name of a text that is interned already, 0 for one that is not (nothing is interned). InternName:
// KoNameGet for a text of known length (it may hold no NUL). A text that comes new once the table is
// full gets 0 from KoNameGet and is told to the function set here (null for none); the names handed
// out before keep working.
std::size_t NamesLeft();
NameAtom FindName(std::string_view text);
NameAtom InternName(std::string_view text);
using NameTableFullNote = void (*)(void* context, std::string_view refused_text);
void SetNameTableFullNote(NameTableFullNote note, void* context);

// Back to a fresh host for the next test: no handlers, services, observers, posts; clock at kClockStart;
// quit cleared. Names are kept (the module's name globals keep their numbers).
void Reset();

}  // namespace ferrule
