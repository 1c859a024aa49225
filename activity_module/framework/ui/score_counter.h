#pragma once
// ScoreCounter: a game's running score beside the best score ever reached in that game, which it reads
// from and writes to the student's global record through the score client. It flashes when points come
// in and tells the game once (msgHighScore) when the best is beaten; a first best score is not
// announced. One instance, TheScoreCounter, serves the games that keep a score.
#include <cstdint>

#include "wire/edict.h"

class ScoreCounter {
  public:
    ScoreCounter() = default;

    // Keeps the sprites and the record key, loads the texts (and the panels, when there is a score
    // panel), reads the best score and shows it; the score starts at 0.
    void Init(NameAtom scoreText, NameAtom highScorePanel, NameAtom highScoreText, NameAtom myScoreText,
              NameAtom scorePanel, NameAtom recordKey);
    // Adds points (negative ones too); the score never falls below 0.
    void AddPoints(std::int32_t points);
    void Reset();
    void SetVisible(bool visible);
    void Remove();
    // Stores the score under `key` when it beats what is stored there; false otherwise or without records.
    bool SaveHighScore(NameAtom key);
    void ShowHighScore();
    void RemoveHighScore();
    void Flash();

    std::int32_t score() const { return score_; }
    std::int32_t bestScore() const { return bestScore_; }
    bool bestBeaten() const { return bestBeaten_; }
    bool highScoreShown() const { return highScoreShown_; }

  private:
    void ShowNumber(NameAtom sprite, std::int32_t value);

    bool highScoreShown_ = false;
    std::int32_t score_ = 0;
    NameAtom scorePanel_ = 0;
    NameAtom scoreText_ = 0;
    std::int32_t bestScore_ = 0;
    NameAtom highScorePanel_ = 0;
    NameAtom highScoreText_ = 0;
    NameAtom myScoreText_ = 0;
    NameAtom recordKey_ = 0;
    bool bestBeaten_ = false;
};

// The one score counter, built when the module loads.
extern ScoreCounter TheScoreCounter;
