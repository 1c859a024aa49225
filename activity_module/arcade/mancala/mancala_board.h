#pragma once
// MancalaBoard: the rules of the egg-sowing game, without the screen. Two rows of six pits and a home
// for each side; side 0 is the bird's row, side 1 the player's, and pit (0, c) lies opposite pit (1, c).
// Every egg is known by its index in the egg table and stands in a pit, in a home or in transit. A move
// is first recorded as a list of picks (which egg goes where); the game then plays the picks one by one
// (DropPick), so that the counts follow the eggs that have landed. Captures and the end of a game are
// decided here too. Nothing allocates.
#include <array>
#include <cstdint>

namespace mancala {

inline constexpr int kSides = 2;
inline constexpr int kColumns = 6;
inline constexpr int kPits = kSides * kColumns;
// The egg table: the board never uses more eggs than it holds.
inline constexpr int kEggTable = 120;
inline constexpr int kMostEggsPerPit = kEggTable / kPits;
// Where an egg stands when it is not in a pit.
inline constexpr std::int32_t kInHome = -10;
inline constexpr std::int32_t kInTransit = -1;
// SowRow's answer when the last egg went into the own home.
inline constexpr std::int32_t kLastInHome = -5;
// The last drop column when that pit was not empty.
inline constexpr std::int32_t kNotEmpty = -3;

struct EggPlace {
    std::int32_t column = kInTransit;  // 0 to 5 in a pit, kInHome in a home
    std::int32_t row = kInTransit;     // the side
};

// One egg of a recorded move: where it goes (home is the side of a home, -1 for a pit).
struct Pick {
    std::int32_t row = 0;
    std::int32_t column = 0;
    std::int32_t egg = -1;
    std::int32_t home = -1;
};

class MancalaBoard {
  public:
    // The eggs per pit the board can be filled with: at least 1, at most what the egg table holds.
    static std::int32_t HoldEggsPerPit(std::int32_t requested);

    // Every pit and home empty, every egg out of play.
    void Clear();
    // Clears the board and puts `eggsPerPit` (held to the table) eggs in every pit, in egg order:
    // side 0 columns 0 to 5, then side 1.
    void Fill(std::int32_t eggsPerPit);

    // Lays out any position: pits[side][column] eggs in each pit and homes[side] in each home, in egg
    // order; eggs past the egg table are left out.
    void Arrange(const std::int32_t (&pits)[kSides][kColumns], const std::int32_t (&homes)[kSides]);

    std::int32_t eggsPerPit() const { return eggsPerPit_; }
    std::int32_t eggsInUse() const { return eggsInUse_; }
    std::int32_t PitCount(std::int32_t row, std::int32_t column) const;
    std::int32_t HomeCount(std::int32_t side) const;
    const EggPlace& Egg(std::int32_t egg) const { return eggs_[static_cast<std::size_t>(egg)]; }
    bool IsEgg(std::int32_t egg) const { return egg >= 0 && egg < eggsInUse_; }
    bool SideEmpty(std::int32_t side) const;

    // Takes the first egg (in egg order) of the pit into transit; -1 when the pit is empty.
    std::int32_t TakeEgg(std::int32_t row, std::int32_t column);
    // Takes the first egg of the home into transit; -1 when the home is empty.
    std::int32_t TakeHomeEgg(std::int32_t side);
    // An egg lands in a pit or a home.
    void PutEggInPit(std::int32_t row, std::int32_t column, std::int32_t egg);
    void PutEggInHome(std::int32_t side, std::int32_t egg);

    // Records the move of the pit (row, column) for `side`: its eggs are taken into transit and the
    // picks say where each goes, round the board through the own home but never into the other's.
    // False when the pit is empty (nothing recorded). `freeTurn` says that the last egg goes home.
    bool Sow(std::int32_t side, std::int32_t row, std::int32_t column, bool* freeTurn);
    std::int32_t pickCount() const { return pickCount_; }
    const Pick& PickAt(std::int32_t index) const { return picks_[static_cast<std::size_t>(index)]; }
    // Lands the egg of pick `index`.
    void DropPick(std::int32_t index);

    // After a move of `side` has landed: when its last egg fell into a pit of its own row that was
    // empty, the eggs of the pit opposite go to its home. The captured eggs in `captured` (room for the
    // egg table), their number returned; 0 for no capture.
    std::int32_t Capture(std::int32_t side, std::int32_t* captured);
    // The first side (0, then 1) whose pits are all empty, or -1; the other side's pit eggs then go to
    // that side's home, one by one, listed in `moved` (room for the egg table) and counted in *movedCount.
    std::int32_t EndIfSideEmpty(std::int32_t* moved, std::int32_t* movedCount);

    std::int32_t lastDropRow() const { return lastDropRow_; }
    std::int32_t lastDropColumn() const { return lastDropColumn_; }

  private:
    std::int32_t SowRow(std::int32_t side, std::int32_t row, std::int32_t column, std::int32_t eggs,
                        std::int32_t fromRow, std::int32_t fromColumn);
    void AddPick(std::int32_t row, std::int32_t column, std::int32_t egg, std::int32_t home);
    std::int32_t& Pit(std::int32_t row, std::int32_t column) {
        return pits_[static_cast<std::size_t>(row * kColumns + column)];
    }

    std::array<std::int32_t, kPits> pits_{};
    std::array<std::int32_t, kSides> homes_{};
    std::array<EggPlace, kEggTable> eggs_{};
    std::int32_t eggsPerPit_ = 0;
    std::int32_t eggsInUse_ = 0;
    std::array<Pick, kEggTable> picks_{};
    std::int32_t pickCount_ = 0;
    // Eggs recorded for each pit in the move being recorded, so that a pit refilled earlier in the same
    // move is not taken for empty.
    std::array<std::int32_t, kPits> pending_{};
    std::int32_t lastDropRow_ = 0;
    std::int32_t lastDropColumn_ = kNotEmpty;
};

}  // namespace mancala
