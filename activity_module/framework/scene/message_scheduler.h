#pragma once
// MessageScheduler: a game scene's table of delayed messages to itself. Unlike a host post with a delay,
// its messages wait while the game is paused, move on by the paused time when it resumes, and can be
// cancelled by name. Every scheduler is driven by the host's tick through PM_PrivateMsg.
#include <array>
#include <cstdint>

#include "wire/edict.h"

class MessageScheduler {
  public:
    // Most messages that may wait at once; a further Schedule is refused.
    static constexpr int kCapacity = 39;

    MessageScheduler();
    ~MessageScheduler();
    MessageScheduler(const MessageScheduler&) = delete;
    MessageScheduler& operator=(const MessageScheduler&) = delete;

    // Starts the scheduler for a scene that has started: a fresh unique name, the scene's own port and
    // the port due messages go to, running, empty (messages scheduled before are dropped).
    void Bind(NameAtom scenePort, NameAtom destination);
    // Bind for a scheduler that keeps a timer sprite in the scene, ticked also through pPersonalMsg.
    void BindWithSprite(NameAtom sprite, NameAtom scenePort, NameAtom destination);
    void LoadSprite();

    // Schedules `message` `delayMs` from now; the record is returned so that the caller can add keys to
    // it (it stays valid until it is delivered or cancelled), or null when the table is full.
    EDict* Schedule(NameAtom message, std::uint32_t delayMs);
    // Posts every record whose trigger time is before `now`, while running.
    void Tick(std::uint32_t now);
    // Pausing keeps the first pause's time; resuming shifts every waiting record by the paused time.
    void SetPaused(bool pause);
    // Drops every waiting `message`; true if there was one.
    bool Cancel(NameAtom message);
    void Clear(bool reloadSprite);
    void Stop();

    bool IsRunning() const { return running_; }
    NameAtom Name() const { return name_; }
    NameAtom Destination() const { return destination_; }
    NameAtom ScenePort() const { return scenePort_; }
    // Number of messages waiting.
    int Waiting() const;

  private:
    NameAtom name_ = 0;
    bool running_ = false;
    std::uint32_t pauseStart_ = 0;
    int used_ = 0;  // slots in use at the front of the table (a high-water mark)
    NameAtom sprite_ = 0;
    NameAtom destination_ = 0;
    NameAtom scenePort_ = 0;
    std::array<bool, kCapacity> taken_{};
    std::array<EDict, kCapacity> records_{};
};

// The module-wide table of the schedulers that the tick drives: three slots. A scheduler registers
// itself when it is built and leaves when it is destroyed; one built while all three are taken is
// never ticked.
namespace SchedulerRegistry {
inline constexpr int kSlots = 3;
bool Add(MessageScheduler* scheduler);
bool Remove(MessageScheduler* scheduler);
void TickAll(const EDict* tick);
int Count();
}  // namespace SchedulerRegistry

// The host's clock: 30011 {TIME} sent to RegionalPort; the answered record's time stamp.
std::uint32_t GetHostTimeStamp();

// Attaches PM_PrivateMsg to TimerPortTick (start-up) and detaches it (shutdown).
void AttachPrivateMsgPort();
void DetachPrivateMsgPort();

extern "C" {
// The tick handler: each 30040 ticks every registered scheduler with the record's time stamp.
[[gnu::visibility("default")]] bool PM_PrivateMsg(EDict* msg);
}
