/*
 * Keeps the sprites in parallel arrays indexed by slot and turns world positions into screen
 * positions by subtracting the view's offset. Add and Remove only edit the slots, while scrolling
 * and moving end in MoveSlot, which sends one forced move per sprite to the scene.
 */
#include "framework/scrolling/scrolling_layer.h"

#include <algorithm>

#include "framework/scene_client/scene_client.h"

ScrollingLayer::ScrollingLayer(NameAtom port, std::int32_t worldWidth)
    : port_(port), worldWidth_(std::max(worldWidth, kViewWidth)) {}

void ScrollingLayer::Add(NameAtom sprite, std::int32_t x, std::int32_t y) {
    for (int slot = 0; slot < kSlots; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        if (inUse_[i] != 0) continue;
        sprites_[i] = sprite;
        worldX_[i] = x;
        worldY_[i] = y;
        inUse_[i] = 1;
        // This mark never falls, even after Remove, so it is an upper bound for the loops and
        // freed slots below it are skipped by inUse_.
        highestSlot_ = std::max(highestSlot_, slot);
        return;
    }
}

void ScrollingLayer::Remove(NameAtom sprite) {
    for (int slot = 0; slot <= highestSlot_; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        if (inUse_[i] != 0 && sprites_[i] == sprite) {
            inUse_[i] = 0;
            return;
        }
    }
}

void ScrollingLayer::MoveSlot(int slot) const {
    const auto i = static_cast<std::size_t>(slot);
    GlobalSceneClient.MoveSpriteForcedNow(port_, sprites_[i], worldX_[i] - scrollX_, worldY_[i] - scrollY_,
                                          SceneClient::kKeep);
}

void ScrollingLayer::ScrollBy(std::int32_t dx, std::int32_t dy) {
    scrollX_ = std::max(0, scrollX_ + dx);
    scrollY_ += dy;
    for (int slot = 0; slot <= highestSlot_; ++slot) {
        if (inUse_[static_cast<std::size_t>(slot)] != 0) MoveSlot(slot);
    }
}

void ScrollingLayer::ScrollTo(std::int32_t x, std::int32_t y) {
    // The constructor widens the world to at least the view, so the upper bound is never negative,
    // as std::clamp requires.
    scrollX_ = std::clamp(x, 0, worldWidth_ - kViewWidth);
    scrollY_ = y;
    // A zero scroll resends the sprites in use at the new offset.
    ScrollBy(0, 0);
}

void ScrollingLayer::MoveTo(NameAtom sprite, std::int32_t x, std::int32_t y) {
    for (int slot = 0; slot <= highestSlot_; ++slot) {
        const auto i = static_cast<std::size_t>(slot);
        // The loop goes on after a match, so a sprite added twice moves in both slots.
        if (inUse_[i] == 0 || sprites_[i] != sprite) continue;
        worldX_[i] = x;
        worldY_[i] = y;
        MoveSlot(slot);
    }
}

void ScrollingLayer::MoveToScreen(NameAtom sprite, std::int32_t x, std::int32_t y) {
    MoveTo(sprite, scrollX_ + x, scrollY_ + y);
}
