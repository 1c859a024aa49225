/*
 * Shows points as a short-lived number: one Show call issues the text, the move, the colour steps
 * and the hiding as immediate and delayed requests, so no later call has to finish it. Load must
 * have put the sprites in the scene first, since Show only picks the next instance name and
 * changes that sprite.
 */
#include "framework/ui/points_popup.h"

#include <cstdio>

#include "framework/scene_client/scene_client.h"

namespace {

const NameAtom kTxtUsPrize = KoNameGet("txtUsPrize");

constexpr std::int32_t kRise = 100;
constexpr std::int32_t kRiseSpeed = 40;
constexpr int kColourSteps = 6;
constexpr std::int32_t kColourStepMs = 200;
constexpr std::int32_t kColourStep = 42;
constexpr std::int32_t kShownMs = 1200;

}  // namespace

PointsPopup::PointsPopup() {
    for (NameAtom& name : instances_) name = KoNameGetUnique();
}

void PointsPopup::Load(NameAtom textSprite) {
    const NameAtom sprite = textSprite != 0 ? textSprite : kTxtUsPrize;
    for (NameAtom name : instances_) GlobalSceneClient.LoadSpriteInScene(sprite, name);
}

void PointsPopup::Show(std::int32_t points, std::int32_t x, std::int32_t y, bool yellow) {
    SceneClient& client = GlobalSceneClient;
    const NameAtom sprite = instances_[static_cast<std::size_t>(next_)];
    // The longest value, -2147483648, needs 12 bytes with its closing zero.
    char text[16];
    std::snprintf(text, sizeof text, "%i", static_cast<int>(points));
    client.SetTextInScene(sprite, text, 0);
    const std::int32_t left = x + xOffset_;
    client.MoveSpriteNowInScene(sprite, left, y, SceneClient::kKeep);
    // Zero rises like any points won.
    client.MoveSpriteAtSpeed(sprite, left, points >= 0 ? y - kRise : y + kRise, SceneClient::kKeep, kRiseSpeed, 0);
    // The steps run from 0 to 1000 ms; the last has c = 210, so yellow ends at (45, 45, 0) and red
    // at (255, 210, 210).
    for (int k = 0; k < kColourSteps; ++k) {
        const std::int32_t c = kColourStep * k;
        if (yellow) {
            client.SetTextColor(sprite, 255 - c, 255 - c, 0, kColourStepMs * k);
        } else {
            client.SetTextColor(sprite, 255, c, c, kColourStepMs * k);
        }
    }
    client.SetVisibleInScene(sprite, true, 0);
    client.SetVisibleInScene(sprite, false, kShownMs);
    // After instance 4 comes 0, so a sixth call reuses the first sprite.
    next_ = next_ + 1 < kInstances ? next_ + 1 : 0;
}
