/*
 * Works out clock times in quarter hours and the angles of the hands. Times come in as HHMM and
 * hours wrap within 1 to 12. SetTime splits its input unchecked, so the time must be made safe
 * first. Changing the set time with the buttons leaves the angles alone until AnglesFromTime runs,
 * while dragging sets both.
 */
#include "arcade/clock/clock_time.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "framework/scene_client/module_random.h"

namespace clock_game {

namespace {

// Angles run counter-clockwise, so a quarter past is three quarters of a turn, 4.71.
constexpr std::array<float, 4> kMinuteAngles{0.0f, 4.71f, 3.14f, 1.57f};
// The hour hand moves a quarter of its 30 degree step, about 0.1308 radians, per 15 minutes.
constexpr std::array<float, 4> kHourShift{0.0f, 0.13083333f, 0.26166666f, 0.3925f};

std::size_t Quarter(std::int32_t minute) {
    return static_cast<std::size_t>((minute / 15) & 3);
}

std::int32_t WrapHour(std::int32_t hour) {
    hour %= 12;
    if (hour < 0) hour += 12;
    return hour == 0 ? 12 : hour;
}

}  // namespace

std::int32_t SafeClockTime(std::int32_t hhmm, bool* changed) {
    // The remainder is taken first because abs of the lowest 32-bit value would overflow. For
    // example, 1375 gives hour 1 and minute 15, so 115.
    const std::int32_t magnitude = std::abs(hhmm % 1000000);
    const std::int32_t hour = WrapHour(magnitude / 100);
    const std::int32_t minute = (magnitude % 100 % 60) / 15 * 15;
    const std::int32_t safe = hour * 100 + minute;
    if (changed != nullptr) *changed = safe != hhmm;
    return safe;
}

std::int32_t ClockerOffset(std::int32_t type, std::int32_t* counter) {
    std::int32_t offset = 0;
    if (type > 0) {
        // With type 3 the counts 0, 1, 2, 3 give 1, 2, 3, 1; type -2 gives -1, -2, -1. Type 0
        // gives no offset but still advances the count.
        offset = *counter % type + 1;
    } else if (type < 0) {
        offset = -(*counter % -type + 1);
    }
    ++*counter;
    return offset;
}

float MinuteAngle(std::int32_t minute) {
    return kMinuteAngles[Quarter(minute)];
}

float HourAngle(std::int32_t hour, std::int32_t minute) {
    // At 3:30 this is 4.71 - 0.26 = 4.45. From 12:15 to 12:45 it is slightly negative, which is
    // still a valid rotation.
    return static_cast<float>(12 - hour) * 6.28f / 12.0f - kHourShift[Quarter(minute)];
}

void ClockerTime::Reset() {
    setHour = ModuleRandom() % 12 + 1;
    setMinute = (ModuleRandom() & 3) * 15;
}

void ClockerTime::SetTime(std::int32_t hhmm, std::int32_t offset, char* speech, std::size_t size) {
    shownHour = answerHour = hhmm / 100;
    shownMinute = answerMinute = hhmm % 100;
    // Without an offset the set time keeps its earlier value. With one it starts at the shown
    // time, so only the hour has to change: 1100 with offset 2 is answered by 1:00.
    if (offset == 0) {
        std::snprintf(speech, size, "SndRs%i", static_cast<int>(hhmm));
        return;
    }
    if (offset > 0) {
        std::snprintf(speech, size, "SndRs%iHours", static_cast<int>(offset));
    } else {
        std::snprintf(speech, size, "SndRs%iHoursAgo", static_cast<int>(-offset));
    }
    answerHour = WrapHour(answerHour + offset);
    setHour = shownHour;
    setMinute = shownMinute;
}

void ClockerTime::AvoidAnswerHour() {
    if (setHour == answerHour) setHour = setHour == 12 ? 1 : setHour + 1;
}

void ClockerTime::Press(ClockButton button) {
    switch (button) {
        case ClockButton::kHourUp:
            setHour = setHour >= 12 ? 1 : setHour + 1;
            break;
        case ClockButton::kHourDown:
            setHour = setHour <= 1 ? 12 : setHour - 1;
            break;
        case ClockButton::kMinuteUp:
            // Minutes wrap without carrying into the hour, so 3:45 goes to 3:00.
            setMinute = setMinute >= 45 ? 0 : setMinute + 15;
            break;
        case ClockButton::kMinuteDown:
            setMinute = setMinute <= 0 ? 45 : setMinute - 15;
            break;
    }
}

void ClockerTime::AnglesFromTime() {
    minuteAngle = MinuteAngle(setMinute);
    hourAngle = HourAngle(setHour, setMinute);
}

void ClockerTime::DragHands(std::int32_t cx, std::int32_t cy, std::int32_t x, std::int32_t y) {
    // The swapped, negated arguments put zero at 12 o'clock and count counter-clockwise, with
    // screen y growing downward. A pointer straight left gives a quarter turn, 9 o'clock.
    float a = static_cast<float>(std::atan2(static_cast<double>(cx - x), static_cast<double>(cy - y)));
    if (a < 0.0f) a += 6.28f;
    const float d = a * 57.29578f;
    hourAngle = a;
    const auto whole = static_cast<std::int32_t>(d);
    // Scales the whole degrees inside a 30 degree hour sector to about one turn of the minute
    // hand. Degrees 0 to 3 and 26 to 29 snap to the full hour.
    const float f = static_cast<float>(whole % 30) / 57.29578f * 3.14f * 4.0f;
    bool nextHour = false;
    if (f < 0.785f) {
        setMinute = 0;
        minuteAngle = 0.0f;
        nextHour = true;
    } else if (f < 2.355f) {
        setMinute = 45;
        minuteAngle = 1.57f;
    } else if (f < 3.925f) {
        setMinute = 30;
        minuteAngle = 3.14f;
    } else if (f < 5.495f) {
        setMinute = 15;
        minuteAngle = 4.71f;
    } else {
        setMinute = 0;
        minuteAngle = 0.0f;
    }
    // Sectors count backwards from 12. At 100 degrees the sector is 3 with 10 left over, giving
    // 8:45; at 92 degrees the remainder 2 belongs to the next hour, giving 9:00.
    std::int32_t hour = 11 - whole / 30 + (nextHour ? 1 : 0);
    if (hour <= 0) hour += 12;
    setHour = hour;
}

void ClockerTime::ShowAnswer() {
    setHour = answerHour;
    setMinute = answerMinute;
    AnglesFromTime();
}

}  // namespace clock_game
