/*
 * Puts an item on a grid node, shows it as a falling sprite and reports what it was when taken.
 * Init sets the state and may call Show, which allocates the instance once and reuses it. Take
 * only changes the flag; the sprite stays until Hide or Remove.
 */
#include "arcade/tickle_tag/tickle_item.h"

#include "arcade/tickle_tag/tickle_tag_names.h"
#include "framework/scene_client/scene_client.h"

namespace tickle_tag {

namespace {

namespace tn = tickle_names;

SceneClient& Client() {
    return GlobalSceneClient;
}

}  // namespace

void TickleItem::Init(const TickleGrid& grid, NameAtom sprite, std::int32_t column, std::int32_t row, bool show) {
    sprite_ = sprite;
    column_ = column;
    row_ = row;
    // Outside the grid the item keeps its previous position.
    if (grid.InGrid(column, row)) {
        x_ = grid.node(column, row).x;
        y_ = grid.node(column, row).y;
    }
    taken_ = false;
    active_ = true;
    if (show) Show();
}

void TickleItem::Show() {
    if (instance_ == 0) {
        instance_ = Client().GetNamePool().Alloc(tn::ScVsTickleTag);
    } else {
        Client().UnloadSpriteNowInScene(instance_, 0);
    }
    Client().LoadSpriteNowInScene(sprite_, instance_);
    Client().SetVisibleNowInScene(instance_, true, 0);
    Client().PlayFxInScene(SceneClient::kSendNow, instance_, tn::Falling);
    taken_ = false;
    Client().MoveSpriteNowInScene(instance_, x_, y_, 631 - row_);
    shown_ = true;
}

void TickleItem::Hide() {
    if (instance_ != 0) Client().SetVisibleInScene(instance_, false, 0);
    shown_ = false;
}

std::int32_t TickleItem::Take() {
    // A second take must not count again.
    if (taken_) return kTakenBefore;
    taken_ = true;
    if (sprite_ == tn::SpVsFoodBag) return kFoodBag;
    if (sprite_ == tn::SpVsMusicNote) return kMusicNote;
    return kFeather;
}

void TickleItem::Remove() {
    if (instance_ != 0) {
        // Unloaded before the name returns to the pool, where it may be handed out again.
        Client().UnloadSpriteNowInScene(instance_, 0);
        Client().GetNamePool().Free(instance_);
    }
    *this = TickleItem{};
}

}  // namespace tickle_tag
