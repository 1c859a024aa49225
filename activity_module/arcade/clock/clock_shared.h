#pragma once
// What the Clock scene's parts share while the scene exists: its seconds ticker, the pointer as the
// scene last heard it, the student's visit count, the running counts of offsets, encouragements and
// wrong-answer clips, the hint count of the big clock, the clip set of the question round and the text
// places of dRsGameOptions.
#include <array>
#include <cstdint>
#include <memory>

#include "framework/scene/seconds_ticker.h"
#include "framework/scene_client/scene_client.h"

namespace clock_game {

// Positions in a clip set.
enum ClipRole : std::size_t { kClipDown = 0, kClipUp, kClipStillUp, kClipSpring, kClipBig, kClipSpringBack, kClipWet };
using ClipSet = std::array<NameAtom, 7>;
const ClipSet& AnalogClips();
const ClipSet& DigitalClips();

// Offsets of a clocker's texts from its clock's centre: element 0 for the upper row, 1 for the lower.
struct TextPlaces {
    std::array<std::int32_t, 2> smallHourX{-30, -30}, smallHourY{-10, -10}, smallMinuteX{2, 2}, smallMinuteY{-10, -10};
    std::array<std::int32_t, 2> bigHourX{-60, -60}, bigHourY{-20, -20}, bigMinuteX{4, 4}, bigMinuteY{-20, -20};
};

struct ClockShared {
    std::unique_ptr<SecondsTicker> ticker;
    std::int32_t mouseX = 0;
    std::int32_t mouseY = 0;
    std::int32_t visits = 0;
    std::int32_t offsetCounter = 0;
    std::int32_t encourageCount = 0;
    std::int32_t wrongClipCount = 0;
    std::int32_t hintCount = 0;
    const ClipSet* clips = &AnalogClips();
    TextPlaces places;
};

ClockShared& Shared();

// The scene's ticker armed for `seconds` with the reminder `name`; nothing while there is no ticker.
void ArmReminder(std::int32_t seconds, NameAtom name);
void DisarmReminder();

// Scene operations of the clockers and the game, on the scene port.
void PlayClip(NameAtom sprite, NameAtom fx, std::int32_t delay = SceneClient::kSendNow);
void ShowSprite(NameAtom sprite, bool visible);
void MakeInteractive(NameAtom sprite, bool interactive, std::int32_t delay = 0);
void NoteSafeSettings(const char* what);

}  // namespace clock_game
