#pragma once
// ScoreCounter: a game's running score beside the best score ever reached in that game, which it reads
// from and writes to the student's global record; it flashes when points come in and tells the game
// once (msgHighScore) when the best score is beaten. One global instance serves the games that keep a
// score.
#include <cstdint>

#include "wire/edict.h"

class ScoreCounter {
  public:
    // Keeps the sprites and the record key; the score 0; loads the texts (sent) and the panels when
    // there is a score panel; reads the best score (0 without a record) and shows it.
    void Init(NameAtom scoreText, NameAtom highScorePanel, NameAtom highScoreText, NameAtom myScoreText,
              NameAtom scorePanel, NameAtom recordKey);
    // The score grows by `points` (never below 0) and shows; a best score passed for the first time in
    // a game that had one posts msgHighScore to the scene.
    void AddPoints(std::int32_t points);
    void Reset();
    void SetVisible(bool visible);
    // Removes the texts and panels (posted).
    void Remove();
    // Stores the score under `key` when it beats the stored one; true when it did.
    bool SaveHighScore(NameAtom key);
    void ShowHighScore();
    void RemoveHighScore();
    void Flash();

    std::int32_t score() const { return score_; }
    std::int32_t bestScore() const { return bestScore_; }

  private:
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

// The module's one score counter.
extern ScoreCounter TheScoreCounter;
