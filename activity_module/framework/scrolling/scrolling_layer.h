#pragma once
// ScrollingLayer: up to 255 sprites placed in a world wider than the 640-pixel view. Each sprite keeps
// its world position; scrolling moves every sprite of the layer to its world position minus the view's
// offset, so a scene can pan across a larger picture.
#include <array>
#include <cstdint>

#include "wire/edict.h"

class ScrollingLayer {
  public:
    static constexpr int kSlots = 255;
    static constexpr std::int32_t kViewWidth = 640;

    // The layer acts on the scene of `port`; a world narrower than the view cannot scroll sideways.
    explicit ScrollingLayer(NameAtom port, std::int32_t worldWidth = kViewWidth);

    // Takes the first free slot for the sprite at world (x, y); nothing when all are taken. The sprite
    // does not move yet.
    void Add(NameAtom sprite, std::int32_t x, std::int32_t y);
    // Frees the first slot that holds the sprite.
    void Remove(NameAtom sprite);
    // Moves the view by (dx, dy), never to the left of the world, and every sprite with it.
    void ScrollBy(std::int32_t dx, std::int32_t dy);
    // Puts the view at (x, y), x held within the world, and moves every sprite with it.
    void ScrollTo(std::int32_t x, std::int32_t y);
    // Gives the sprite a new world position (or one on the screen) and moves it there at once.
    void MoveTo(NameAtom sprite, std::int32_t x, std::int32_t y);
    void MoveToScreen(NameAtom sprite, std::int32_t x, std::int32_t y);

    std::int32_t scrollX() const { return scrollX_; }
    std::int32_t scrollY() const { return scrollY_; }
    std::int32_t worldWidth() const { return worldWidth_; }
    int highestSlot() const { return highestSlot_; }
    bool SlotInUse(int slot) const { return inUse_[static_cast<std::size_t>(slot)] != 0; }

  private:
    void MoveSlot(int slot) const;

    NameAtom port_ = 0;
    std::int32_t scrollX_ = 0;
    std::int32_t scrollY_ = 0;
    std::int32_t worldWidth_ = kViewWidth;
    std::array<NameAtom, kSlots> sprites_{};
    std::array<std::int32_t, kSlots> worldX_{};
    std::array<std::int32_t, kSlots> worldY_{};
    std::array<std::uint8_t, kSlots> inUse_{};
    int highestSlot_ = 0;
};
