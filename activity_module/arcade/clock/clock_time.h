#pragma once
// The time on one clocker's clock: the time it shows on the main clock, the time the player must
// set, and the time set so far, with the buttons of a digital clock, the hands of an analog one and
// the angles that the hands are drawn at.
#include <array>
#include <cstddef>
#include <cstdint>

namespace clock_game {

// The buttons of a digital big clock.
enum class ClockButton { kHourUp, kHourDown, kMinuteUp, kMinuteDown };

// A time of a problem row (HHMM): hours 1 to 12, minutes 0, 15, 30 or 45. Anything else is made
// such a time (the hour taken modulo 12, the minutes down to their quarter); `changed` (may be null)
// is set when it had to be.
std::int32_t SafeClockTime(std::int32_t hhmm, bool* changed);

// The offset of a clocker's question for TYPE `type` (n hours later or earlier), from the module's
// running count of questions, which it advances.
std::int32_t ClockerOffset(std::int32_t type, std::int32_t* counter);

struct ClockerTime {
    std::int32_t setHour = 12;
    std::int32_t setMinute = 0;
    std::int32_t answerHour = 12;
    std::int32_t answerMinute = 0;
    std::int32_t shownHour = 12;
    std::int32_t shownMinute = 0;
    float minuteAngle = 0.0f;  // radians counter-clockwise from 12 o'clock
    float hourAngle = 0.0f;

    // A random start: an hour 1 to 12, then a quarter (two draws of the module's generator).
    void Reset();
    // The clocker's time (HHMM, safe) and the offset of its question; `speech` gets the name of the
    // sound sprite that says it: SndRs330, SndRs2Hours, SndRs2HoursAgo.
    void SetTime(std::int32_t hhmm, std::int32_t offset, char* speech, std::size_t size);
    // The clock never starts at the answer's hour.
    void AvoidAnswerHour();
    void Press(ClockButton button);
    void AnglesFromTime();
    // The hands follow the pointer at (x, y) around the centre (cx, cy); the minute snaps to a quarter.
    void DragHands(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y);
    bool IsCorrect() const { return setHour == answerHour && setMinute == answerMinute; }
    void ShowAnswer();
};

// The minute hand's angle for a quarter of an hour, and the hour hand's angle for a time.
float MinuteAngle(std::int32_t minute);
float HourAngle(std::int32_t hour, std::int32_t minute);

}  // namespace clock_game
