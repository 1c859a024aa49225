#pragma once
// TickleWalker: one walker of the maze, the player's or an enemy's: its sprite, the node it stands on
// (or walks to) and its start node. A step moves it one node at its speed; a step off an edge of the
// maze wraps it to the other side at once.
#include <cstdint>

#include "arcade/tickle_tag/tickle_grid.h"

namespace tickle_tag {

class TickleWalker {
  public:
    // Loads an instance of `sprite` under a name from the name pool and puts it on its node.
    void Init(const TickleGrid& grid, NameAtom sprite, std::int32_t column, std::int32_t row, std::int32_t speed);
    // One node by (dx, dy); nothing while stopped. Returns true when the step wrapped round an edge
    // (the walker is then at its new node at once, not moving).
    bool Step(const TickleGrid& grid, std::int32_t dx, std::int32_t dy);
    // Moving cleared, the sprite paused, Laugh played, stopped.
    void StopAndLaugh();
    // The tickle of a walker caught: TickleH after a walk left or right, else TickleV; stopped.
    void Tickle();
    // Moving cleared, the sprite paused, Dance played, stopped.
    void Dance();
    // Back on the start node at once, standing, not stopped.
    void ReturnToStart(const TickleGrid& grid);
    // Lets a paused walker's sprite run again and clears the stopped flag.
    void Release();
    void Unload();

    void ForgetWalk() { walk_ = 0; }
    void SetMoving(bool moving) { moving_ = moving; }
    void SetSpeed(std::int32_t speed) { speed_ = speed; }

    std::int32_t column() const { return column_; }
    std::int32_t row() const { return row_; }
    std::int32_t startColumn() const { return startColumn_; }
    std::int32_t startRow() const { return startRow_; }
    NameAtom sprite() const { return sprite_; }
    NameAtom instance() const { return instance_; }
    NameAtom walk() const { return walk_; }
    bool moving() const { return moving_; }
    bool stopped() const { return stopped_; }
    std::int32_t speed() const { return speed_; }

  private:
    void PauseAndPlay(NameAtom fx);

    std::int32_t column_ = 0;
    std::int32_t row_ = 0;
    std::int32_t startColumn_ = 0;
    std::int32_t startRow_ = 0;
    NameAtom sprite_ = 0;
    NameAtom instance_ = 0;
    NameAtom walk_ = 0;
    bool moving_ = false;
    std::int32_t speed_ = 180;
    bool stopped_ = false;
};

}  // namespace tickle_tag
