#pragma once
// Clocker: one of the six characters of the Clock game, holding a clock. It rises to ask its question,
// its small clock shows the time it starts from, and its clock springs up big for the player to set:
// with the hour and minute buttons when it is digital, by dragging the hands when it is analog. Its
// analog faces are bitmaps that the host asks to draw.
#include <array>
#include <cstdint>

#include "arcade/clock/clock_time.h"
#include "wire/edict.h"

namespace clock_game {

class Clocker {
  public:
    enum State : std::int32_t { kDown = 0, kUp = 1, kStillUp = 2, kSpring = 3, kBig = 4, kSpringBack = 5 };

    // The clocker `index` (0 to 5) of the table: its sprites, centres, place and names.
    void Setup(std::int32_t index);
    void Reset();
    // The time (HHMM) and the hour offset of its question; `speech` becomes its sound sprite.
    void SetTime(std::int32_t hhmm, std::int32_t offset);
    void Show();
    void Ask();
    void Lower();
    void Spring();
    void SpringBack();
    void GoBig();
    void LeaveBig();
    void StandStill();
    void HideSmallClock();
    // A button of the digital big clock; true when `name` is one of its buttons.
    bool PressButton(NameAtom name);
    void ShowSetTime();
    void DragHands(std::int32_t mouseX, std::int32_t mouseY);
    bool IsCorrect() const { return time.IsCorrect(); }
    void ShowAnswer();
    // A draw request (30072) for one of its faces while a face is shown; true when it drew.
    bool DrawFace(EDict* msg);

    bool active = false;
    NameAtom sprite = 0;
    NameAtom instance = 0;
    NameAtom nameSprite = 0;
    State state = kDown;
    NameAtom voice = 0;
    NameAtom speech = 0;
    NameAtom bigFace = 0;
    NameAtom smallFace = 0;
    std::array<NameAtom, 2> hourText{};    // small, big
    std::array<NameAtom, 2> minuteText{};  // small, big
    std::array<NameAtom, 4> buttons{};
    std::int32_t bigX = 0, bigY = 0, smallX = 0, smallY = 0;
    bool digital = false;
    bool done = false;
    ClockerTime time;
    std::int32_t wrongCount = 0;
    std::int32_t offsetX = 0, offsetY = 0;
    bool faceShown = false;
    std::int32_t face = -1;  // 0 small, 1 big

  private:
    // 0 for the upper row, 1 for the lower.
    std::size_t Row() const { return smallY >= 206 ? 1 : 0; }
    void PlaceTexts(std::int32_t which, std::int32_t x, std::int32_t y);

    std::array<NameAtom, 4> textSprites_{};  // small hour, small minute, big hour, big minute
    std::array<std::array<char, 8>, 2> hourShown_{};
    std::array<std::array<char, 8>, 2> minuteShown_{};
};

}  // namespace clock_game
