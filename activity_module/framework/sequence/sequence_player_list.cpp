/*
 * Keeps named players in a singly linked list that owns them, and passes calls on to the player
 * found by name. An entry is added first, then filled with steps and started on the port stored
 * with it. Messages go to every entry, and each player decides whether they concern it.
 */
#include "framework/sequence/sequence_player_list.h"

SequencePlayerList::~SequencePlayerList() {
    // Unlinked one by one, so that a long list is not destroyed by recursion.
    while (head_) head_ = std::move(head_->next);
}

// New entries go to the front and names are not compared, so a second entry with the same name
// hides the older one until it is removed.
void SequencePlayerList::Add(NameAtom name, NameAtom port, std::int32_t flag) {
    auto entry = std::make_unique<Entry>();
    entry->name = name;
    entry->port = port;
    entry->flag = flag;
    entry->next = std::move(head_);
    head_ = std::move(entry);
}

SequencePlayerList::Entry* SequencePlayerList::FindEntry(NameAtom name) {
    for (Entry* entry = head_.get(); entry != nullptr; entry = entry->next.get()) {
        if (entry->name == name) return entry;
    }
    return nullptr;
}

SequencePlayer* SequencePlayerList::Find(NameAtom name) {
    Entry* entry = FindEntry(name);
    return entry != nullptr ? &entry->player : nullptr;
}

bool SequencePlayerList::AddStep(NameAtom name, std::int32_t wait, NameAtom sprite, NameAtom effect,
                                 SequenceOp op, std::int32_t parameter) {
    Entry* entry = FindEntry(name);
    if (entry == nullptr) return false;
    entry->player.AddStep(wait, sprite, effect, op, parameter);
    return true;
}

// False means only that the list is empty; an unknown name or a port of 0 starts nothing and still
// gives true.
bool SequencePlayerList::Start(NameAtom name) {
    if (!head_) return false;
    Entry* entry = FindEntry(name);
    if (entry != nullptr && entry->port != 0) entry->player.Start(entry->port);
    return true;
}

bool SequencePlayerList::Remove(NameAtom name) {
    if (!head_) return false;
    // Walks the owning pointers themselves, so the first entry is unlinked in the same way as a
    // later one.
    for (std::unique_ptr<Entry>* link = &head_; *link; link = &(*link)->next) {
        if ((*link)->name != name) continue;
        (*link)->player.Stop();
        *link = std::move((*link)->next);
        break;
    }
    return true;
}

void SequencePlayerList::HandleMessage(const EDict* message) {
    for (Entry* entry = head_.get(); entry != nullptr; entry = entry->next.get()) {
        entry->player.HandleMessage(message);
    }
}
