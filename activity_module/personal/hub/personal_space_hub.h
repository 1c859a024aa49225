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

class PersonalSpaceHub {
  public:
    static constexpr std::int32_t kStartHub = 0;
    static constexpr std::int32_t kStartPoster = 8;

    // Start 8 opens the poster at once; any other value opens the hub scene, which the creator has
    // asked the host to load. Attaches PM_PersonalSpace and becomes the current hub.
    explicit PersonalSpaceHub(std::int32_t start);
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

// The current hub; null when no hub exists.
PersonalSpaceHub* CurrentHub();

// Makes the hub, deleting any hub there is (the link's OpenHub).
void OpenPersonalSpaceHub(std::int32_t start);

// Exported port handler: hands the message to the current hub, deletes the hub when it asks for it
// after the handler has returned; always true.
extern "C" {
[[gnu::visibility("default")]] bool PM_PersonalSpace(EDict* msg);
}
