/*
 * Keeps delayed records in a fixed table and posts those that fall due to a scene's port. A host
 * tick enters at PM_PrivateMsg, passes through TickAll and reaches Tick of the registered
 * schedulers. Due times and ticks both use the host's time stamps, so they compare directly. Bind
 * comes first, since it sets the ports and starts the scheduler running.
 */
#include "framework/scene/message_scheduler.h"

#include <algorithm>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/scene_port_keys.h"
#include "vellum/ferrule/ferrule.h"

namespace {

// Keys of a scheduled record and the port of the sprite-bound variant.
const NameAtom kDelayKey = KoNameGet("DELAY");
const NameAtom kTriggerTimeKey = KoNameGet("TRIGGERTIME");
const NameAtom kPersonalMsgPort = KoNameGet("pPersonalMsg");

// Holds plain pointers without owning them; null marks a free slot, so Replace serves both to
// register and to remove.
std::array<MessageScheduler*, SchedulerRegistry::kSlots> registry{};

// Puts `with` into the first registry slot that holds `what`; false when no slot does.
bool Replace(MessageScheduler* what, MessageScheduler* with) {
    const auto slot = std::find(registry.begin(), registry.end(), what);
    if (slot == registry.end()) return false;
    *slot = with;
    return true;
}

std::uint32_t TriggerTime(const EDict& record) {
    return static_cast<std::uint32_t>(EDictGetLong(&record, kTriggerTimeKey));
}

}  // namespace

MessageScheduler::MessageScheduler() {
    SchedulerRegistry::Add(this);
}

MessageScheduler::~MessageScheduler() {
    // Leaves the registry first, so no later tick can reach a destroyed scheduler.
    SchedulerRegistry::Remove(this);
    Clear(false);
}

void MessageScheduler::Bind(NameAtom scenePort, NameAtom destination) {
    name_ = KoNameGetUnique();
    scenePort_ = scenePort;
    destination_ = destination;
    running_ = true;
    Clear(false);
}

void MessageScheduler::BindWithSprite(NameAtom sprite, NameAtom scenePort, NameAtom destination) {
    VlPortAttach(kPersonalMsgPort, PM_PrivateMsg);
    sprite_ = sprite;
    // Has to precede the requests below, which use the fresh name_ and the scenePort_ that it
    // sets.
    Bind(scenePort, destination);

    HostRequest(hostmsg::kLoad)
        .Name(hostkey::SPRITENAME, sprite_)
        .Name(hostkey::INAME, name_)
        .Send(scenePort_);
    HostRequest(hostmsg::kNewtonPort).Name(hostkey::NEWTON, kPersonalMsgPort).Send(scenePort_);
}

void MessageScheduler::LoadSprite() {
    HostRequest(hostmsg::kLoad)
        .Name(hostkey::SPRITENAME, sprite_)
        .Flag(scenekey::NOTIFY, false)
        .Name(hostkey::INAME, name_)
        .Send(scenePort_);
}

EDict* MessageScheduler::Schedule(NameAtom message, std::uint32_t delayMs) {
    int slot = -1;
    // Reuses a freed slot before growing the table: with used_ at 3 and slot 1 free, the record
    // goes into slot 1 and used_ stays 3.
    for (int i = 0; i < used_; ++i) {
        if (!taken_[i]) {
            slot = i;
            break;
        }
    }
    if (slot < 0) {
        if (used_ >= kCapacity) return nullptr;
        slot = used_++;
    }
    EDict& record = records_[slot];
    // A reused slot still holds its former record, so it is initialised before the new keys go in.
    EDictInit(&record);
    EDictSetMsg(&record, message);
    EDictSetLong(&record, kDelayKey, static_cast<std::int32_t>(delayMs));
    EDictSetLong(&record, kTriggerTimeKey, static_cast<std::int32_t>(GetHostTimeStamp() + delayMs));
    taken_[slot] = true;
    return &record;
}

void MessageScheduler::Tick(std::uint32_t now) {
    if (!running_) return;
    for (int i = 0; i < used_; ++i) {
        // The comparison is strict: a record due at 5000 is still held at tick 5000 and goes out
        // at the first later one. Records due in the same tick leave in slot order, not by due
        // time.
        if (taken_[i] && TriggerTime(records_[i]) < now) {
            // The host copies the record, so the slot is free as soon as the post returns.
            VlPortPost(destination_, &records_[i], 0);
            taken_[i] = false;
        }
    }
}

void MessageScheduler::SetPaused(bool pause) {
    if (pause && running_) {
        pauseStart_ = GetHostTimeStamp();
        running_ = false;
    } else if (!pause && !running_) {
        // A record due at 5000, with a pause from 4000 to 10000, moves by 6000 to 11000 and so
        // keeps its remaining 1000 ms.
        const std::uint32_t paused = GetHostTimeStamp() - pauseStart_;
        running_ = true;
        for (int i = 0; i < used_; ++i) {
            if (taken_[i]) {
                EDictSetLong(&records_[i], kTriggerTimeKey,
                             static_cast<std::int32_t>(TriggerTime(records_[i]) + paused));
            }
        }
    }
}

bool MessageScheduler::Cancel(NameAtom message) {
    bool cancelled = false;
    for (int i = 0; i < used_; ++i) {
        if (taken_[i] && EDictGetMsg(&records_[i]) == message) {
            // Only the slot is freed; used_ stays as it is, and Schedule can fill the gap.
            taken_[i] = false;
            cancelled = true;
        }
    }
    return cancelled;
}

void MessageScheduler::Clear(bool reloadSprite) {
    // The old records stay in memory, but with no slot taken nothing reads them as waiting.
    used_ = 0;
    taken_.fill(false);
    if (reloadSprite) LoadSprite();
}

void MessageScheduler::Stop() {
    Clear(false);
    // Unloads by name_, the instance name that the load request gave the sprite.
    HostRequest(hostmsg::kUnload).Name(hostkey::SPRITENAME, name_).Send(scenePort_);
    running_ = false;
}

int MessageScheduler::Waiting() const {
    return static_cast<int>(std::count(taken_.begin(), taken_.begin() + used_, true));
}

namespace SchedulerRegistry {

bool Add(MessageScheduler* scheduler) {
    return Replace(nullptr, scheduler);
}

bool Remove(MessageScheduler* scheduler) {
    return scheduler != nullptr && Replace(scheduler, nullptr);
}

void TickAll(const EDict* tick) {
    // Read once, so all schedulers judge their records against the same moment.
    const std::uint32_t now = EDictGetTime(tick);
    for (MessageScheduler* scheduler : registry) {
        if (scheduler != nullptr) scheduler->Tick(now);
    }
}

int Count() {
    return static_cast<int>(std::count_if(registry.begin(), registry.end(),
                                          [](const MessageScheduler* s) { return s != nullptr; }));
}

}  // namespace SchedulerRegistry

std::uint32_t GetHostTimeStamp() {
    HostRequest request(hostmsg::kGet);
    request.Long(hostkey::TIME, 0).Send(hostkey::RegionalPort);
    // The answer comes back in the request's own record, so the time is read from there after
    // Send.
    return EDictGetTime(&request.record());
}

void AttachPrivateMsgPort() {
    VlPortAttach(hostkey::TimerPortTick, PM_PrivateMsg);
}

void DetachPrivateMsgPort() {
    VlPortDetach(hostkey::TimerPortTick, PM_PrivateMsg);
}

extern "C" bool PM_PrivateMsg(EDict* msg) {
    // Other messages are ignored but still answered with true.
    if (msg != nullptr && EDictGetMsg(msg) == hostmsg::kTick) SchedulerRegistry::TickAll(msg);
    return true;
}
