#pragma once
// BugOffGame: the sorting puzzle of scene ScQsBugOff on the screen. It makes each puzzle (the circles
// from the layout dictionary with their hidden rules, the bugs with their pictures, some of them placed
// already, the others in a grid above the circles), lets the player carry the bugs with the mouse into
// the circles, checks them when the Done button is pressed, speaks a hint after a wrong check and
// places the bugs itself when the guess meter runs out. A solved or placed puzzle leads to the next
// one of the round; a mastered round earns a key.
#include <array>
#include <cstdint>
#include <memory>

#include "arcade/bug_off/bug_puzzle.h"
#include "framework/scene/problem_source.h"
#include "framework/scene/seconds_ticker.h"
#include "wire/edict.h"

namespace bug_off {

// A bug on the screen: its three part sprites and where it is.
struct BugRecord {
    enum Part { kBody = 0, kEyes = 1, kLegs = 2 };
    std::array<NameAtom, 3> templates{};
    std::array<NameAtom, 3> instances{};
    std::int32_t facing = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t stepX = 2;
    std::int32_t stepY = 0;
    std::int32_t depth = 0;
    std::int32_t speed = 60;
    bool moving = false;
    bool rightPlace = false;
    bool inside = false;
    bool locked = false;

    // A new bug: not moving, not placed, facing 0; its instance names are kept from the last puzzle.
    void Reset();
};

// A circle on the screen: its picture, the copy of it shown and its rule icons.
struct CircleSprites {
    NameAtom sprite = 0;
    NameAtom instance = 0;
    bool loaded = false;
    std::array<NameAtom, kMaxRules> iconTemplates{};
    std::array<NameAtom, kMaxRules> iconInstances{};
    std::int32_t iconCount = 0;
};

struct PuzzleSettings {
    NameAtom layout = 0;
    NameAtom layout2 = 0;
    std::int32_t numBugs = 0;
    bool cap = false;
    std::int32_t preplaced = 0;
    std::array<std::int32_t, kMaxCircles> ruleCounts{};
};
// The problem's settings, from row `row` of its settings dictionary.
PuzzleSettings ReadPuzzleSettings(NameAtom dictionary, std::int32_t row);

class BugOffGame {
  public:
    // The placement depth at each puzzle, and the lowest depth a put-down or a carried bug takes.
    static constexpr std::int32_t kStartDepth = 1800;
    static constexpr std::int32_t kLowestDepth = 20;

    explicit BugOffGame(ProblemSource& problems) : problems_(problems) {}

    // Sees every message of the scene first; true when the message was the game's.
    bool OnMessage(EDict* msg);

    void Start(NameAtom dictionary, std::int32_t row);
    void NextPuzzle(NameAtom dictionary, std::int32_t row, bool playAgain);

    // The steps of a puzzle, in the order Start and NextPuzzle take them.
    void Generate(NameAtom dictionary, std::int32_t row);
    void FillAttributes();
    void PlacePreplaced();
    void Scatter();

    // The player's part.
    void PickOrPut();
    void Evaluate(std::int32_t bug);
    void UpdateDoneButton();
    void CheckDone();
    void PlaceAll();
    void MoveTo(std::int32_t bug, std::int32_t x, std::int32_t y, bool carried);
    void SetPointer(std::int32_t x, std::int32_t y) {
        pointerX_ = x;
        pointerY_ = y;
    }

    bool playing() const { return playing_; }
    bool introRunning() const { return intro_; }
    std::int32_t carried() const { return carried_; }
    std::int32_t wrongAttempts() const { return wrongAttempts_; }
    std::int32_t puzzleCount() const { return puzzleCount_; }
    std::int32_t depthCounter() const { return depthCounter_; }
    bool doneActive() const { return doneActive_; }
    NameAtom hint() const { return hint_; }
    NameAtom guessMeter() const { return guessMeter_; }
    const BugPuzzle& puzzle() const { return puzzle_; }
    const BugRecord& bug(std::int32_t i) const { return bugs_[static_cast<std::size_t>(i)]; }
    const CircleSprites& circleSprites(std::int32_t c) const { return circles_[static_cast<std::size_t>(c)]; }
    SecondsTicker* ticker() { return ticker_.get(); }

  private:
    void OnSceneStart();
    void OnSoundDone(NameAtom sprite, NameAtom fx);
    void OnTimeOut(const EDict* msg);
    void OnPuzzleOver();
    void OnRestart();
    void SkipIntro();
    void SayIntro();
    void PlayMusic();
    void PlayMeter();
    void ArmTicker(std::int32_t seconds, NameAtom name);
    void DisarmTicker(NameAtom name);
    void UnloadPuzzle();
    void ShowRuleIcons(std::int32_t c);
    void PlayParts(std::int32_t bug, NameAtom fx);
    void PutDown(std::int32_t bug);
    void MoveAway(std::int32_t bug, std::int32_t tx, std::int32_t ty);
    void Say(NameAtom clip, std::uint32_t delay);
    std::int32_t ScoreCheck(bool correct, bool forceDone);
    std::int32_t BugOfBody(NameAtom instance) const;

    ProblemSource& problems_;
    std::unique_ptr<SecondsTicker> ticker_;
    bool playing_ = false;
    std::array<BugRecord, kMaxBugs> bugs_{};
    BugPuzzle puzzle_;
    std::int32_t puzzleCount_ = 0;
    std::int32_t carried_ = kNone;
    std::array<CircleSprites, kMaxCircles> circles_{};
    NameAtom layout_ = 0;
    bool cap_ = false;
    std::int32_t preplaced_ = 0;
    bool doneActive_ = false;
    std::int32_t wrongAttempts_ = 0;
    bool intro_ = false;
    NameAtom guessMeter_ = 0;
    bool meterLoaded_ = false;
    NameAtom problemDictionary_ = 0;
    std::int32_t problemRow_ = 0;
    // Kept across puzzles: the visit count, the round's later layout, how the last puzzle ended, the
    // hint being said, the placement depth and the pointer.
    std::int32_t visitCount_ = 0;
    bool secondLayout_ = false;
    bool solvedLast_ = false;
    NameAtom hint_ = 0;
    std::int32_t depthCounter_ = kStartDepth;
    std::int32_t pointerX_ = 0;
    std::int32_t pointerY_ = 0;
};

}  // namespace bug_off
