/*
 * Keeps a walker's place in the maze and its sprite on screen together. Column and row change as
 * soon as a step begins while the sprite is still gliding, so during a walk they name the
 * destination. Tickle, Laugh and Dance freeze the walker through one shared routine, and Release
 * or ReturnToStart must lift that before Step moves it again. Init takes the instance name from
 * the pool and Unload gives it back.
 */
#include "arcade/tickle_tag/tickle_walker.h"

#include "arcade/tickle_tag/tickle_tag_names.h"
#include "framework/scene/framework_services.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"

namespace tickle_tag {

namespace {

namespace tn = tickle_names;

SceneClient& Client() {
    return GlobalSceneClient;
}

}  // namespace

void TickleWalker::Init(const TickleGrid& grid, NameAtom sprite, std::int32_t column, std::int32_t row,
                        std::int32_t speed) {
    moving_ = false;
    stopped_ = false;
    walk_ = 0;
    speed_ = speed;
    sprite_ = sprite;
    instance_ = Client().GetNamePool().Alloc(tn::ScVsTickleTag);
    column_ = startColumn_ = column;
    row_ = startRow_ = row;
    Client().LoadSpriteNowInScene(sprite_, instance_);
    Client().PlayFxInScene(SceneClient::kSendNow, instance_, tn::StillRight);
    if (grid.InGrid(column_, row_)) {
        const TickleNode& node = grid.node(column_, row_);
        Client().MoveSpriteNowInScene(instance_, node.x, node.y, node.depth + 1);
    }
}

bool TickleWalker::Step(const TickleGrid& grid, std::int32_t dx, std::int32_t dy) {
    if (stopped_) {
        moving_ = false;
        return false;
    }
    column_ += dx;
    row_ += dy;
    // In a maze 20 columns wide, a step left from column 0 gives -1 and lands on 19, and a step
    // right from 19 gives 20 and lands on 0.
    bool wrapped = false;
    if (column_ < 0) {
        column_ = grid.width() - 1;
        wrapped = true;
    } else if (column_ >= grid.width()) {
        column_ = 0;
        wrapped = true;
    }
    if (row_ < 0) {
        row_ = grid.height() - 1;
        wrapped = true;
    } else if (row_ >= grid.height()) {
        row_ = 0;
        wrapped = true;
    }
    if (!grid.InGrid(column_, row_)) return false;
    const TickleNode& node = grid.node(column_, row_);
    if (wrapped) {
        moving_ = false;
        Client().MoveSpriteNowInScene(instance_, node.x, node.y, node.depth + 1);
        PostToScene(tn::msgDoMove, 0);
        return true;
    }
    const NameAtom walk = dx < 0 ? names::WalkLeft : dx > 0 ? names::WalkRight : dy < 0 ? names::WalkUp : names::WalkDown;
    // The clip is started only when the direction changes, so a straight run over several nodes
    // does not restart the animation at each one.
    if (walk != walk_) {
        walk_ = walk;
        Client().PlayFxInScene(SceneClient::kSendNow, instance_, walk_);
    }
    Client().MoveSpriteAtSpeed(instance_, node.x, node.y, node.depth + 1, speed_);
    moving_ = true;
    return false;
}

void TickleWalker::PauseAndPlay(NameAtom fx) {
    moving_ = false;
    Client().PauseSprite(instance_, 0);
    Client().PlayFxInScene(SceneClient::kSendNow, instance_, fx);
    stopped_ = true;
}

void TickleWalker::StopAndLaugh() {
    PauseAndPlay(tn::Laugh);
}

void TickleWalker::Tickle() {
    // The pause leaves walk_ alone, so it still tells the last direction here.
    PauseAndPlay(walk_ == names::WalkLeft || walk_ == names::WalkRight ? tn::TickleH : tn::TickleV);
}

void TickleWalker::Dance() {
    PauseAndPlay(tn::Dance);
}

void TickleWalker::Release() {
    if (stopped_) Client().ResumeSprite(instance_, 0);
    stopped_ = false;
}

void TickleWalker::ReturnToStart(const TickleGrid& grid) {
    Release();
    column_ = startColumn_;
    row_ = startRow_;
    // With the walk forgotten, the next step starts its clip even in the old direction; otherwise
    // the walker would glide in StillRight.
    walk_ = 0;
    moving_ = false;
    if (grid.InGrid(column_, row_)) {
        const TickleNode& node = grid.node(column_, row_);
        Client().MoveSpriteNowInScene(instance_, node.x, node.y, SceneClient::kKeep);
    }
    Client().PlayFxInScene(SceneClient::kSendNow, instance_, tn::StillRight);
}

void TickleWalker::Unload() {
    // An instance of 0 means nothing is loaded, so a repeated call does nothing.
    if (instance_ == 0) return;
    Client().UnloadSpriteNowInScene(instance_, 0);
    Client().GetNamePool().Free(instance_);
    instance_ = 0;
}

}  // namespace tickle_tag
