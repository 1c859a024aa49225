#include "framework/ui/points_popup.h"

#include <cstdio>

#include "framework/scene_client/scene_client.h"

namespace {

const NameAtom kTxtUsPrize = KoNameGet("txtUsPrize");

}  // namespace

PointsPopup::PointsPopup() {
    for (NameAtom& name : instances_) name = KoNameGetUnique();
}

void PointsPopup::Load(NameAtom textSprite) {
    textSprite_ = textSprite != 0 ? textSprite : kTxtUsPrize;
    for (NameAtom name : instances_) GlobalSceneClient.LoadSpriteInScene(textSprite_, name);
}

void PointsPopup::Show(std::int32_t points, std::int32_t x, std::int32_t y, bool yellow) {
    const NameAtom name = instances_[static_cast<std::size_t>(next_)];
    char text[16];
    std::snprintf(text, sizeof text, "%i", static_cast<int>(points));
    GlobalSceneClient.SetTextInScene(name, text, 0);
    const std::int32_t left = x + xOffset_;
    GlobalSceneClient.MoveSpriteNowInScene(name, left, y, SceneClient::kKeep);
    GlobalSceneClient.MoveSpriteAtSpeed(name, left, points >= 0 ? y - 100 : y + 100, SceneClient::kKeep, 40, 0);
    for (std::int32_t k = 0; k <= 5; ++k) {
        const std::int32_t c = 42 * k;
        if (yellow) {
            GlobalSceneClient.SetTextColor(name, 255 - c, 255 - c, 0, 200 * k);
        } else {
            GlobalSceneClient.SetTextColor(name, 255, c, c, 200 * k);
        }
    }
    GlobalSceneClient.SetVisibleInScene(name, true, 0);
    GlobalSceneClient.SetVisibleInScene(name, false, 1200);
    next_ = (next_ + 1) % kInstances;
}

void PointsPopup::Remove() {
    for (NameAtom name : instances_) GlobalSceneClient.UnloadSpriteInScene(name, 0);
}
