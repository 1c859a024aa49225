#pragma once
// The activities that the personal-space hub starts: what the hub asks of each while it runs, and the
// table through which each activity's folder registers its maker under its ACTIVITY value. The hub
// starts only what is registered; a row of dPersonalSpace whose activity is not registered is refused
// before the hub leaves its scene.
#include <cstdint>
#include <memory>

#include "wire/edict.h"

class PersonalActivity {
  public:
    virtual ~PersonalActivity() = default;
    // A message that the hub forwards, unchanged, while the activity runs. True only from the poster,
    // when it has switched the main scene to a new arcade hub (the hub then goes).
    virtual bool OnMessage(EDict* msg) = 0;
    // Set once the activity has unloaded its scene and asked for the hub scene again.
    virtual bool Done() const = 0;
};

// The mail activity: one mailbox for the module, started by the hub rather than made by it.
class PersonalMailbox : public PersonalActivity {
  public:
    virtual void Start() = 0;
};

// Whether an activity prompts an idle player at this many seconds without input: at every `every`
// seconds up to `last`, never at a count of 0 or below.
constexpr bool IsIdlePrompt(std::int32_t ticks, std::int32_t every, std::int32_t last) {
    return ticks > 0 && every > 0 && ticks % every == 0 && ticks <= last;
}

// Makes the activity; its constructor asks the host for its scene.
using PersonalActivityMaker = std::unique_ptr<PersonalActivity> (*)();

// The ACTIVITY values of dPersonalSpace that name an activity the hub makes (QuasarMail is the
// mailbox's).
bool IsPersonalActivityName(NameAtom activity);
// Registers (or with null takes out) the maker of an activity; false for a name that is not one of
// the seven made activities.
bool RegisterPersonalActivity(NameAtom activity, PersonalActivityMaker maker);
PersonalActivityMaker FindPersonalActivity(NameAtom activity);
// The module's mailbox; null while there is none (the hub then does not start the mail).
void SetPersonalMailbox(PersonalMailbox* mailbox);
PersonalMailbox* GetPersonalMailbox();
