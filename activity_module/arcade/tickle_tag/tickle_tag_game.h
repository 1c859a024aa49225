#pragma once
// TickleTagGame: the maze game of scene ScVsTickleTag around its play: the intro and the key box that
// waits for the first key, the two lives, a lost life and the game that goes on, a cleared maze and the
// next one, and the last life lost, after which the player goes to the poster of the personal space.
#include <array>
#include <cstdint>
#include <memory>

#include "arcade/tickle_tag/tickle_grid.h"
#include "arcade/tickle_tag/tickle_tag_play.h"
#include "framework/scene/problem_source.h"
#include "framework/scene/seconds_ticker.h"
#include "wire/edict.h"

namespace tickle_tag {

class TickleTagGame {
  public:
    explicit TickleTagGame(ProblemSource& problems) : play_(grid_), problems_(problems) {}

    // Sees every message of the scene first (handing the messages of play on while a game is played);
    // true when the message was the game's.
    bool OnMessage(EDict* msg);

    void Setup();
    void SetupMaze(NameAtom dictionary);
    void StartPlaying();
    void LoseLife();
    void ContinueGame();
    void NextGame(NameAtom dictionary);
    void ShowLaughSpot();
    // Leaves for the personal space's poster.
    void LeaveToPoster();

    TickleTagPlay& play() { return play_; }
    TickleGrid& grid() { return grid_; }
    std::int32_t lives() const { return lives_; }
    bool introRunning() const { return intro_; }

  private:
    void OnSceneStart();
    void OnKey(EDict* msg);
    void OnSoundDone(NameAtom sprite, NameAtom fx);
    void OnClick(NameAtom sprite);
    void OnLevelClear();
    void ArmTicker(std::int32_t seconds, NameAtom name);

    TickleGrid grid_;
    TickleTagPlay play_;
    ProblemSource& problems_;
    std::unique_ptr<SecondsTicker> ticker_;
    std::array<NameAtom, 2> livesIcons_{};
    std::int32_t lives_ = 2;
    bool intro_ = false;
    // The back button stands in for SpUsGoBack on a first visit.
    NameAtom substituteBack_ = 0;
};

}  // namespace tickle_tag
