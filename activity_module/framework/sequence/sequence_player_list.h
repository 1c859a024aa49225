#pragma once
// SequencePlayerList: sequence players kept under names, each playing on its own port, that all hear
// the host's events. A scene adds a player, gives it steps, starts it, and hands the list its messages.
#include <cstdint>
#include <memory>

#include "framework/sequence/sequence_player.h"
#include "wire/edict.h"

class SequencePlayerList {
  public:
    SequencePlayerList() = default;
    SequencePlayerList(const SequencePlayerList&) = delete;
    SequencePlayerList& operator=(const SequencePlayerList&) = delete;
    ~SequencePlayerList();

    // Puts a new player under `name` in front of the list.
    void Add(NameAtom name, NameAtom port, std::int32_t flag);
    // Gives a step to the first player of that name; false when there is none.
    bool AddStep(NameAtom name, std::int32_t wait, NameAtom sprite, NameAtom effect, SequenceOp op,
                 std::int32_t parameter);
    // Starts the named player on its port when the port is not 0. False only for an empty list.
    bool Start(NameAtom name);
    // Stops the named player and removes its entry. False only for an empty list.
    bool Remove(NameAtom name);
    // Gives the message to every player.
    void HandleMessage(const EDict* message);

    bool empty() const { return head_ == nullptr; }
    // The first player of that name, or null.
    SequencePlayer* Find(NameAtom name);

  private:
    struct Entry {
        NameAtom name = 0;
        NameAtom port = 0;
        SequencePlayer player;
        std::int32_t flag = 0;  // kept for the caller, not read
        std::unique_ptr<Entry> next;
    };

    Entry* FindEntry(NameAtom name);

    std::unique_ptr<Entry> head_;
};
