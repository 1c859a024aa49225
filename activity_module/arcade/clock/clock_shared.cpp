/*
 * Keeps the state shared by the clock scene and its clockers, and wraps the scene client calls
 * they use. The state is one object that outlives a scene, so its counters keep their values until
 * code resets them, while the ticker comes and goes with the scene.
 */
#include "arcade/clock/clock_shared.h"

#include "arcade/clock/clock_names.h"

namespace clock_game {

namespace {

namespace cn = clock_names;

const NameAtom kClockLog = KoNameGet("Clock");

}  // namespace

const ClipSet& AnalogClips() {
    // The order must match ClipRole, which indexes the set: kClipSpring is 3 and picks SpringA.
    static const ClipSet kClips{cn::DownA, cn::UpA, cn::StillUpA, cn::SpringA, cn::BigA, cn::SpringBackA, cn::WetA};
    return kClips;
}

const ClipSet& DigitalClips() {
    static const ClipSet kClips{cn::DownD, cn::UpD, cn::StillUpD, cn::SpringD, cn::BigD, cn::SpringBackD, cn::WetD};
    return kClips;
}

ClockShared& Shared() {
    static ClockShared shared;
    return shared;
}

void ArmReminder(std::int32_t seconds, NameAtom name) {
    if (SecondsTicker* ticker = Shared().ticker.get()) ticker->Arm(seconds, name, 0);
}

void DisarmReminder() {
    if (SecondsTicker* ticker = Shared().ticker.get()) ticker->Disarm();
}

void PlayClip(NameAtom sprite, NameAtom fx, std::int32_t delay) {
    GlobalSceneClient.PlayFxInScene(delay, sprite, fx);
}

void ShowSprite(NameAtom sprite, bool visible) {
    GlobalSceneClient.SetVisibleNowInScene(sprite, visible, 0);
}

void MakeInteractive(NameAtom sprite, bool interactive, std::int32_t delay) {
    // A zero or negative delay takes the immediate call; only a positive one is scheduled.
    if (delay > 0) {
        GlobalSceneClient.SetInteractiveInScene(sprite, interactive, delay);
    } else {
        GlobalSceneClient.SetInteractiveNowInScene(sprite, interactive, 0);
    }
}

void NoteSafeSettings(const char* what) {
    GlobalSceneClient.Log(kClockLog, what);
}

}  // namespace clock_game
