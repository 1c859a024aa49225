#pragma once
// ClockGame: the game of scene ScRsClock. Six clockers stand in two rows; in each question one rises,
// its time shows on the main clock in a corner, and it asks the player to set its clock to that time
// or to a number of hours later or earlier. The player sets the big clock and presses the done button;
// the content manager checks each answer. A mastered round leads to the whack round, where clockers and
// bonus characters pop up to be squirted with water until the water or the time runs out; an
// unmastered round starts the game again.
#include <array>
#include <cstdint>

#include "arcade/clock/clocker.h"
#include "arcade/clock/whack_logic.h"
#include "framework/ui/points_popup.h"
#include "wire/edict.h"

namespace clock_game {

struct WhackPopup {
    NameAtom bonusSprite = 0;
    NameAtom clockerSprite = 0;
    NameAtom bonusInstance = 0;
    NameAtom clockerInstance = 0;
    bool isBonus = false;
    std::int32_t state = 0;  // 0 down, 2 up, 6 wet
    bool wet = false;
    std::int32_t bonusUpTime = 2000;
    std::int32_t bonusPoints = 500;
};

class ClockGame {
  public:
    void SetUpClockers();
    void StartGame(NameAtom dictionary, std::int32_t row);
    void RestartGame(NameAtom dictionary, std::int32_t row);
    // Every message of the scene: the whack round's while it runs, else the questions'.
    void OnMessage(EDict* msg);
    // False when the round is complete (or every clocker has asked).
    bool NextQuestion();
    void StartWhack();
    void EndWhack();

    bool whackMode() const { return whackMode_; }
    bool whackRunning() const { return whackRunning_; }
    std::int32_t type() const { return type_; }
    std::int32_t current() const { return current_; }
    Clocker& clocker(int i) { return clockers_[static_cast<std::size_t>(i)]; }
    const WhackSettings& whack() const { return whack_; }
    std::int32_t ticks() const { return ticks_; }

  private:
    void ReadOptions();
    void ReadProblem(NameAtom dictionary, std::int32_t row);
    void SetUpMainClock();
    void ShowMainClock(bool visible);
    void SetMainClock(std::int32_t hour, std::int32_t minute, bool right);
    bool DrawMainFace(EDict* msg);
    void OnQuestionMessage(EDict* msg);
    void OnSoundDone(NameAtom name, NameAtom fx, bool ended);
    void OnPress(NameAtom name);
    void OnDone();
    void WrongAnswer(std::int32_t c);
    void RoundEnd();
    void OnTimeOut(NameAtom name, std::int32_t seconds);
    void EndIntro();
    void SetClipSet();
    NameAtom VoiceOf(std::int32_t clocker) const;
    std::int32_t ClockerOf(NameAtom name) const;

    // The whack round (whack_round.cpp).
    void OnWhackMessage(EDict* msg);
    void BeginWhack();
    void PopOne();
    void Squirt();
    void FinishWhack(bool timeUp);
    std::int32_t PopupOf(NameAtom name) const;

    bool whackMode_ = false;
    bool whackRunning_ = false;
    std::int32_t whackTarget_ = -1;
    NameAtom mainClock_ = 0;
    bool digitalMain_ = true;
    NameAtom mainFace_ = 0;
    float mainMinuteAngle_ = 0.0f;
    float mainHourAngle_ = 0.0f;
    bool mainRedraw_ = false;
    std::array<Clocker, 6> clockers_{};
    std::array<WhackPopup, kPlaces> popups_{};
    std::int32_t type_ = 0;
    std::int32_t clockType_ = 0;
    std::int32_t instruct_ = 0;
    std::int32_t current_ = 0;
    NameAtom speakingVoice_ = 0;
    NameAtom speakingTime_ = 0;
    std::int32_t dragging_ = -1;
    bool introPending_ = false;
    std::int32_t correctCount_ = 0;
    bool repeatFlag_ = false;
    PointsPopup points_;
    NameAtom endClip_ = 0;
    WhackSettings whack_;
    std::int32_t aimX_ = 0;
    std::int32_t aimY_ = 0;
    bool whackIntroPending_ = false;
    bool waterCursorShown_ = false;
    std::int32_t ticks_ = 0;
    std::array<std::array<char, 8>, 2> mainTexts_{};
};

}  // namespace clock_game
