#pragma once
// PersonalSpaceHub: the player's own room, the host scene "PersonalSpace". It speaks a cue when the
// pointer rests on a hot spot, speaks the number of keys the player holds, prompts when the player is
// idle, and starts the activity of a clicked hot spot, then only forwards its messages to the activity
// until it is done and shows its own scene again. Its Back button leaves for a new arcade hub. It is no
// game scene: it gets its messages through PM_PersonalSpace on its own port, KeyboardPort and
// TimerPortSeconds. At most one hub exists; the current one is CurrentHub().
#include <cstdint>
#include <memory>
#include <vector>

#include "framework/scene_client/older_scene_client.h"
#include "personal/hub/personal_activity.h"
#include "wire/edict.h"

class PersonalSpace;

class PersonalSpaceHub {
  public:
    static constexpr std::int32_t kStartHub = 0;
    static constexpr std::int32_t kStartPoster = 8;

    // Start 8 opens the poster at once; any other value opens the hub scene, which the creator has
    // asked the host to load. Attaches PM_PersonalSpace. `space` is the personal space that owns it.
    PersonalSpaceHub(std::int32_t start, PersonalSpace& space);
    // Leaves the current activity or the hub scene, detaches the handler, stops being the current hub.
    ~PersonalSpaceHub();
    PersonalSpaceHub(const PersonalSpaceHub&) = delete;
    PersonalSpaceHub& operator=(const PersonalSpaceHub&) = delete;

    // The message handler; true when the hub is finished and must be deleted after the call.
    bool OnMessage(EDict* msg);
    // The toolbar services that every activity calls on the current hub.
    void ShowToolbar(NameAtom scenePort);
    void SetToolbarVisible(NameAtom scenePort, bool visible);

    std::int32_t state() const { return state_; }
    NameAtom scenePort() const { return scenePort_; }
    NameAtom keySound() const { return keySound_; }
    std::int32_t idleTicks() const { return idleTicks_; }

  private:
    void Start();
    void OnRollOver(const EDict* msg);
    void OnHoverSpeech(const EDict* msg);
    // True when the hub must go (the Back button).
    bool OnClick(const EDict* msg);
    void OnIdleSecond();
    // Cuts the client's scene to colour, stops its sounds and pauses it (all sent at once).
    void LeaveScene();
    // True when the row's activity was started; a row whose activity is not built is refused before
    // the hub scene is left.
    bool StartActivity(NameAtom activity);
    void LeaveActivity();
    // Forwards to the running activity; true when the hub must go (the poster's result).
    bool Forward(EDict* msg);
    void PlayDialog(NameAtom cue);

    PersonalSpace& space_;
    NameAtom scenePort_ = 0;
    NameAtom backButton_ = 0;
    std::unique_ptr<older::SceneClient> client_;
    std::int32_t hotSpotCount_ = 0;
    std::int32_t idleTicks_ = 0;
    NameAtom spokenCue_ = 0;
    NameAtom keySound_ = 0;
    std::vector<NameAtom> hotSpots_;
    bool hotSpotsAllocated_ = false;
    std::int32_t state_ = 0;
    std::unique_ptr<PersonalActivity> activity_;
};

// The personal space of one run of the module: the hub while one is open, the roll-over stamp by
// which only the newest hover speaks, and whether the hub has been visited yet in the run. It is made
// when the hub first opens and ended by the module's shutdown (ClosePersonalSpace), inside the end
// message, so that no hub is left to contact the host after it.
class PersonalSpace {
  public:
    PersonalSpace() = default;
    // Deletes the hub there is: it leaves its activity or scene.
    ~PersonalSpace();
    PersonalSpace(const PersonalSpace&) = delete;
    PersonalSpace& operator=(const PersonalSpace&) = delete;

    PersonalSpaceHub* hub() const { return hub_.get(); }
    // Makes the hub, deleting any hub there is first.
    void OpenHub(std::int32_t start);
    // Hands the message to the hub and deletes it when it asks for that, after its handler returned.
    void Deliver(EDict* msg);

    std::int32_t NextRollOverStamp() { return ++rollOverStamp_; }
    std::int32_t rollOverStamp() const { return rollOverStamp_; }
    // True the first time it is asked in the run.
    bool TakeFirstVisit();

  private:
    std::unique_ptr<PersonalSpaceHub> hub_;
    std::int32_t rollOverStamp_ = 0;
    bool firstVisit_ = true;
};

// The current hub; null when no hub exists.
PersonalSpaceHub* CurrentHub();

// Makes the hub, deleting any hub there is (the link's OpenHub).
void OpenPersonalSpaceHub(std::int32_t start);

// Ends the personal space of this run (the link's CloseHub, at the module's shutdown): the hub there
// is leaves, and a later run starts with a first visit again.
void ClosePersonalSpace();

// Exported port handler: hands the message to the current hub, deletes the hub when it asks for it
// after the handler has returned; always true.
extern "C" {
[[gnu::visibility("default")]] bool PM_PersonalSpace(EDict* msg);
}
