#pragma once
// MancalaGame: the egg-sowing game of scene ScMsMancala, played by the player (side 1) against the
// mother bird (side 0). It lays out the board from dMsLayout, fills the pits with egg sprites, takes
// the player's clicks and the bird's choices, plays each recorded move as an animation of eggs that
// rise, gather and drop one by one (each drop starting when the host reports that the egg before has
// landed), counts the homes onto a scoreboard at the end of a game, reports a won game to the content
// manager and keeps the games won by each side as hash marks.
#include <array>
#include <cstdint>
#include <memory>

#include "arcade/mancala/mancala_bird.h"
#include "arcade/mancala/mancala_board.h"
#include "framework/scene/seconds_ticker.h"
#include "wire/edict.h"

class GameScene;

namespace mancala {

// A pit or a home on the screen.
struct PitSprite {
    NameAtom sprite = 0;
    NameAtom countText = 0;  // 0 for a home
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// An egg's sprite: its picture, its instance, its place on the screen and whether it is landing.
struct EggSprite {
    NameAtom picture = 0;
    NameAtom instance = 0;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    // kLanding while a timed move takes it into a pit or a home, else kAtRest.
    std::int32_t state = 0;
};

class MancalaGame {
  public:
    enum TurnState : std::int32_t {
        kIdle = 0,
        kPlayersTurn = 1,
        kBirdsTurn = 3,
        kEggsMoving = 4,
        kGameOver = 5,
    };
    enum EggState : std::int32_t { kAtRest = 0, kLanding = 3 };
    enum PostGameAction : std::int32_t { kNoAction = 0, kRestartGame = 1, kNextProblem = 2 };

    // Reads the board's layout (dMsLayout).
    explicit MancalaGame(GameScene* scene);
    ~MancalaGame();

    // Every message of the scene comes here first.
    void Dispatch(EDict* msg);

    void Start(NameAtom settings, std::int32_t row);
    void Reload(NameAtom settings, std::int32_t row);
    void Begin();
    void NewGame(std::int32_t eggsPerPit);
    void NextTurn();
    void Sow(std::int32_t row, std::int32_t column);
    // Lays out a position at once: pits[side][column] eggs in each pit and homes[side] in each home, with
    // their sprites and counts; the turn is left as it is.
    void Arrange(const std::int32_t (&pits)[kSides][kColumns], const std::int32_t (&homes)[kSides]);

    const MancalaBoard& board() const { return board_; }
    std::int32_t state() const { return state_; }
    std::int32_t currentSide() const { return side_; }
    std::int32_t skill() const { return skill_; }
    std::int32_t moveSpeed() const { return moveSpeed_; }
    bool introPlaying() const { return intro_; }
    std::int32_t winner() const { return winner_; }
    std::int32_t birdGames() const { return birdGames_; }
    std::int32_t playerGames() const { return playerGames_; }
    std::int32_t scoreStep() const { return scoreStep_; }
    std::int32_t animationStep() const { return step_; }
    std::int32_t pendingThought() const { return pendingThought_; }
    const EggSprite& Egg(std::int32_t egg) const { return eggs_[static_cast<std::size_t>(egg)]; }
    const PitSprite& Pit(std::int32_t row, std::int32_t column) const {
        return pits_[static_cast<std::size_t>(row * kColumns + column)];
    }
    // Which egg an instance name is; -1 for none.
    std::int32_t EggOfInstance(NameAtom instance) const;

  private:
    void OnSceneStart();
    void OnKey(std::int32_t key);
    void OnButtonUp();
    void OnClick(NameAtom sprite);
    void OnSoundDone(NameAtom sprite, NameAtom fx);
    void OnBirdEffect(NameAtom fx);
    void OnMoveDone(const EDict* msg);
    void OnTimeOut(const EDict* msg);
    void OnNextPlayer();
    void OnDoAI();
    void OnMotherFidget();
    void OnPostGameAction();

    void ReadSettings(NameAtom settings, std::int32_t row);
    void Setup();
    void PlaceEggs(std::int32_t eggsPerPit);
    void LoadEgg(std::int32_t egg);
    void UnloadEggs();
    void EndMove(bool freeTurn);
    void CheckCapture();
    bool CheckGameOver();
    void FlashPlayersPits(bool nonEmptyOnly);
    void SayInGame(NameAtom clip, std::uint32_t delay);
    void ArmTicker(std::int32_t seconds, NameAtom name);
    void DisarmTicker();

    // Egg sprites (the animation of a move).
    void PutEggInPit(std::int32_t row, std::int32_t column, std::int32_t egg, bool animate);
    void PutEggInHome(std::int32_t side, std::int32_t egg);
    void MoveEgg(std::int32_t egg, std::int32_t x, std::int32_t y, bool animate);
    void MoveEggs(std::int32_t step);
    void MoveWaitingEggsAbove(std::int32_t fromPick, std::int32_t destinationPick);
    void OnEggLanded(std::int32_t egg, std::uint32_t stamp);

    // Scoring and the game's end.
    void StartScoring();
    void ContinueScoring();
    void ShowResult();
    void ClearScoreboard();
    void ShowGamesWon();

    GameScene* scene_;
    std::int32_t state_ = kIdle;
    std::int32_t skill_ = 0;
    bool intro_ = false;
    std::array<PitSprite, kSides> homes_{};
    std::array<PitSprite, kPits> pits_{};
    std::array<EggSprite, kEggTable> eggs_{};
    MancalaBoard board_;
    std::int32_t eggsPerPit_ = 3;
    std::int32_t moveSpeed_ = 300;
    std::int32_t side_ = 1;
    std::int32_t winner_ = -1;
    std::int32_t birdGames_ = 0;
    std::int32_t playerGames_ = 0;
    std::int32_t countedSide_ = 0;
    std::int32_t countedEggs_ = 0;
    std::int32_t scoreStep_ = 0;
    std::int32_t scoreX_ = 0;
    std::array<std::int32_t, kSides> totals_{};
    bool resultShown_ = false;
    // The step of the move being played: -2 lift, -1 gather, 0 and up the pick being dropped.
    std::int32_t step_ = -2;
    // A recorded move is being played: only its last drop ends it.
    bool playing_ = false;
    bool freeTurn_ = false;
    std::int32_t pendingThought_ = kNoThought;
    std::int32_t thoughtPit_ = -1;
    std::array<NameAtom, 2> hashMarks_{};  // the player's marks, the bird's marks
    std::int32_t visitCount_ = 0;
    std::uint32_t lastEggSound_ = 0;
    std::unique_ptr<SecondsTicker> ticker_;
};

// Back to the game's module-wide state at load (who won last, the counters, the bird's memory).
void ResetMancalaModuleState();

}  // namespace mancala
