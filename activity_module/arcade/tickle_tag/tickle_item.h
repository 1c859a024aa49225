#pragma once
// TickleItem: a thing lying on a node of the maze: a feather, which the player collects, or one of the
// two specials, the food bag and the music note. It keeps its node's screen position and the instance
// name it was first shown under.
#include <cstdint>

#include "arcade/tickle_tag/tickle_grid.h"

namespace tickle_tag {

class TickleItem {
  public:
    // What Take reports.
    enum Kind : std::int32_t { kTakenBefore = 0, kFoodBag = 2, kMusicNote = 3, kFeather = 4 };

    void Init(const TickleGrid& grid, NameAtom sprite, std::int32_t column, std::int32_t row, bool show);
    // Loads the item's sprite (under its name, taken from the name pool the first time), shows it
    // falling onto its node.
    void Show();
    // Hidden (posted); it stays in the list.
    void Hide();
    // Marks it taken; its kind, or kTakenBefore when it was taken already.
    std::int32_t Take();
    // Its sprite unloaded at once and its name given back to the pool.
    void Remove();

    NameAtom sprite() const { return sprite_; }
    NameAtom instance() const { return instance_; }
    std::int32_t column() const { return column_; }
    std::int32_t row() const { return row_; }
    bool taken() const { return taken_; }
    bool shown() const { return shown_; }
    bool active() const { return active_; }
    void SetTaken(bool taken) { taken_ = taken; }

  private:
    NameAtom sprite_ = 0;
    NameAtom instance_ = 0;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    std::int32_t column_ = 0;
    std::int32_t row_ = 0;
    bool taken_ = false;
    bool shown_ = false;
    bool active_ = false;
};

}  // namespace tickle_tag
