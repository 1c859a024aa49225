#pragma once
// The wave sounds of the game, by resource id.

namespace pairlane::sound {

constexpr int kTileTurned = 130;      // a tile turns face up (also each head-start tile)
constexpr int kAlreadyFlipped = 131;  // a face-up or matched tile is clicked
constexpr int kMatch = 132;           // a pair is matched (also each head-start pair)
constexpr int kMiss = 133;            // a turn misses
constexpr int kLastPair = 169;        // the last pair is found
constexpr int kScoresReset = 170;     // the high scores are reset
constexpr int kNewRecord = 171;       // a result qualifies, before the name dialog
constexpr int kHighScores = 172;      // the high-score table opens
constexpr int kPenalty = 177;         // a time or point penalty is applied
constexpr int kWinner = 190;          // a player wins a two-player game

constexpr int kAll[] = {kTileTurned,  kAlreadyFlipped, kMatch,      kMiss,    kLastPair,
                        kScoresReset, kNewRecord,      kHighScores, kPenalty, kWinner};

}  // namespace pairlane::sound
