/*
 * Keeps one maker per activity name in a fixed table, and beside it a pointer to the module's
 * mailbox. Activities register under their name, and the hub looks the maker up when it is about
 * to start one. Names are never added at run time: registration only fills or clears the maker of
 * an existing row.
 */
#include "personal/hub/personal_activity.h"

#include <array>

#include "personal/hub/personal_names.h"

namespace {

struct Entry {
    NameAtom activity;
    PersonalActivityMaker maker;
};

// The seven activities that the hub makes and deletes, in the order of the hub's states 1-4 and 6-8.
std::array<Entry, 7>& Table() {
    // Copies the names at the first call, so personal_names.cpp must have interned them by then.
    static std::array<Entry, 7> table = {{{personal_names::StarChart, nullptr},
                                          {personal_names::StoryCorner, nullptr},
                                          {personal_names::MessageBoard, nullptr},
                                          {personal_names::WordCards, nullptr},
                                          {personal_names::FunctionFactory, nullptr},
                                          {personal_names::WordSearch, nullptr},
                                          {personal_names::Poster, nullptr}}};
    return table;
}

// Not owned: nothing here deletes the mailbox.
PersonalMailbox* mailbox = nullptr;

}  // namespace

bool IsPersonalActivityName(NameAtom activity) {
    for (const Entry& entry : Table()) {
        if (entry.activity == activity) return true;
    }
    return false;
}

bool RegisterPersonalActivity(NameAtom activity, PersonalActivityMaker maker) {
    for (Entry& entry : Table()) {
        if (entry.activity != activity) continue;
        entry.maker = maker;
        return true;
    }
    return false;
}

// Null means either an unknown name or a row without a maker; IsPersonalActivityName tells the two
// apart.
PersonalActivityMaker FindPersonalActivity(NameAtom activity) {
    for (const Entry& entry : Table()) {
        if (entry.activity == activity) return entry.maker;
    }
    return nullptr;
}

void SetPersonalMailbox(PersonalMailbox* box) {
    mailbox = box;
}

PersonalMailbox* GetPersonalMailbox() {
    return mailbox;
}
