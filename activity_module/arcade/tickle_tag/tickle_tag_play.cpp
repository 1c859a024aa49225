/*
 * Plays one maze: it places the walkers and items, moves the player by keys and the enemies by
 * path search, and runs the two specials. Each finished move comes back as kMoveDone and starts
 * the next step, after which items and collisions are checked. The outcome goes to the game as a
 * posted msgCollision or msgLevelClear. special_ decides whether enemies hunt, eat or dance, and
 * SetRules must follow each change of it so that the path search sees the same situation. Clear
 * has to run before Setup fills the next maze.
 */
#include "arcade/tickle_tag/tickle_tag_play.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "arcade/tickle_tag/grid_path_search.h"
#include "arcade/tickle_tag/tickle_tag_names.h"
#include "framework/scene/framework_services.h"
#include "framework/scene/game_scene.h"
#include "framework/scene/seconds_ticker.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/key_codes.h"

namespace tickle_tag {

namespace {

namespace tn = tickle_names;
namespace hk = hostkey;

SceneClient& Client() {
    return GlobalSceneClient;
}

// Bag k stands at 255 + 25 * k, so the first is at 255 and the tenth at 480, each with its counter
// 10 further left.
constexpr std::int32_t kBagLeft = 255;
constexpr std::int32_t kBagStep = 25;
constexpr std::int32_t kBagY = 458;
constexpr std::int32_t kCounterY = 467;

// The encouragements, in the order they are said.
const NameAtom* const kEncouragements[] = {&tn::Feedback1, &tn::Feedback3, &tn::Feedback4, &tn::Feedback5};

// Works on the scene's current ticker and does nothing when there is none.
void ArmTicker(std::int32_t seconds, NameAtom name) {
    if (SecondsTicker* ticker = TheSecondsTicker()) {
        ticker->Reset();
        ticker->Arm(seconds, name, 0);
    }
}

}  // namespace

// One state for the whole module, made at the first call. The game and the play both write to it,
// and values such as specialToggle and encouragement carry on from maze to maze.
TickleState& TheTickleState() {
    static TickleState state;
    return state;
}

// ---- Set-up -------------------------------------------------------------------------------------------

void TickleTagPlay::Setup(NameAtom dictionary) {
    // The player's start comes from single dictionary values and the enemies' from table rows.
    // Walker 0 is the player throughout, so row k becomes walker k + 1.
    dictionary_ = dictionary;
    std::array<WalkerStart, kMaxWalkers> starts{};
    starts[0] = {tn::SpVsSpot, Client().GetDictInt(dictionary, tn::STARTX, true),
                Client().GetDictInt(dictionary, tn::STARTY, true), Client().GetDictInt(dictionary, tn::STARTSPEED, true)};
    // The table holds five enemies beside the player; rows beyond them are left out.
    const std::int32_t enemies = std::clamp(Client().GetTableRowCount(dictionary, true), 0, kMaxWalkers - 1);
    for (std::int32_t k = 0; k < enemies; ++k) {
        starts[static_cast<std::size_t>(k + 1)] = {Client().GetTableName(dictionary, names::SPRITE, k, true),
                                                  Client().GetTableInt(dictionary, tn::HOMEX, k, true),
                                                  Client().GetTableInt(dictionary, tn::HOMEY, k, true),
                                                  Client().GetTableInt(dictionary, hk::SPEED, k, true)};
    }
    SetupWalkers(starts.data(), enemies + 1, Client().GetDictInt(dictionary, tn::NUMPRIZES, true));
}

// Expects a built grid and an item list emptied by Clear. A count above kMaxWalkers is cut down to
// it.
void TickleTagPlay::SetupWalkers(const WalkerStart* walkers, std::int32_t count, std::int32_t prizes) {
    walkerCount_ = 0;
    specialItem_ = -1;
    for (std::int32_t k = 0; k < std::min(count, kMaxWalkers); ++k) {
        const WalkerStart& start = walkers[k];
        // Only the player's speed is held within the limits; an enemy keeps the speed its table
        // gives.
        walkers_[static_cast<std::size_t>(k)].Init(grid_, start.sprite, start.column, start.row,
                                                   k == 0 ? std::clamp(start.speed, kMinSpeed, kMaxSpeed) : start.speed);
        ++walkerCount_;
    }
    // The fill starts from the player's node and must come before PlaceFeathers, which uses only
    // nodes marked reachable.
    grid_.ClearCounts();
    if (walkerCount_ > 0) grid_.FloodFill(walkers_[0].column(), walkers_[0].row());
    PlaceFeathers(prizes);
    dialog_.ShowKeyBox(true);
    special_ = kNoSpecial;
    wantX_ = wantY_ = lastX_ = lastY_ = 0;
    // Last, because the rules are drawn from the walker count, the walkers' places and special_ as
    // set above.
    SetRules();
}

// The feather bags are not touched: bagCount_ goes on, so the next maze adds its bag to the row.
void TickleTagPlay::Clear() {
    for (std::int32_t k = 0; k < walkerCount_; ++k) walkers_[static_cast<std::size_t>(k)].Unload();
    walkerCount_ = 0;
    for (std::int32_t i = 0; i < itemCount_; ++i) items_[static_cast<std::size_t>(i)].Remove();
    itemCount_ = 0;
    specialItem_ = -1;
}

// Items stay as they are, so a lost life costs no feathers. The stored paths are marked used up
// because they lead from where the enemies stood before.
void TickleTagPlay::ResetWalkers() {
    for (std::int32_t k = 0; k < walkerCount_; ++k) walkers_[static_cast<std::size_t>(k)].ReturnToStart(grid_);
    TheTickleState().pathIndex.fill(9);
    wantX_ = wantY_ = lastX_ = lastY_ = 0;
    TheTickleState().foodOut = false;
    SetRules();
}

// ---- Items --------------------------------------------------------------------------------------------

std::int32_t TickleTagPlay::AddItem(NameAtom sprite, std::int32_t column, std::int32_t row, bool show) {
    // Takes the first slot whose item is neither shown nor active, and lengthens the list only
    // when there is none. An index held for an old item can therefore come to mean a new one.
    std::int32_t index = -1;
    for (std::int32_t i = 0; i < itemCount_ && index < 0; ++i) {
        const TickleItem& it = items_[static_cast<std::size_t>(i)];
        if (!it.shown() && !it.active()) index = i;
    }
    if (index < 0) {
        // A full table places no more items.
        if (itemCount_ >= kMaxItems) return -1;
        index = itemCount_++;
    }
    items_[static_cast<std::size_t>(index)].Init(grid_, sprite, column, row, show);
    return index;
}

// An item occupies its node as long as it is active, whether or not it has been taken.
bool TickleTagPlay::IsNodeFree(std::int32_t column, std::int32_t row) const {
    for (std::int32_t i = 0; i < itemCount_; ++i) {
        const TickleItem& it = items_[static_cast<std::size_t>(i)];
        if (it.active() && it.column() == column && it.row() == row) return false;
    }
    return true;
}

bool TickleTagPlay::DrawFreeNode(std::int32_t* column, std::int32_t* row) const {
    // The number of tries is limited so that a maze with no free node left ends in false and not
    // in an endless loop.
    for (std::int32_t tries = 0; tries < kPlacingTries; ++tries) {
        // Only even nodes are drawn: columns 2 to 20 and rows 2 to 16. A draw of 13 gives 13 % 10
        // = 3 and so column 8. A small maze may lack the node, so InGrid is asked before node is
        // read.
        const std::int32_t c = 2 * (ModuleRandom() % 10) + 2;
        const std::int32_t r = 2 * (ModuleRandom() % 8) + 2;
        if (grid_.InGrid(c, r) && grid_.node(c, r).reachable && IsNodeFree(c, r)) {
            *column = c;
            *row = r;
            return true;
        }
    }
    return false;
}

// A count of zero or more scatters that many feathers at random. A negative one lays a pattern: -4
// puts a feather on each reachable node whose column and row are 2, 6, 10 and so on within the
// grid.
void TickleTagPlay::PlaceFeathers(std::int32_t n) {
    feathersCollected_ = 0;
    AddFeatherBag();
    ShowFeatherCount();
    if (n >= 0) {
        for (std::int32_t k = 0; k < n; ++k) {
            std::int32_t c = 0;
            std::int32_t r = 0;
            // A maze without room for them all gets fewer feathers.
            if (!DrawFreeNode(&c, &r) || AddItem(tn::SpVsFeathers, c, r, false) < 0) break;
        }
    } else {
        const std::int32_t every = -n;
        for (std::int32_t j = 2; j < grid_.height(); j += every) {
            for (std::int32_t i = 2; i < grid_.width(); i += every) {
                if (grid_.node(i, j).reachable) AddItem(tn::SpVsFeathers, i, j, false);
            }
        }
    }
    // The feathers were added unshown, so they start to appear together once all places are
    // settled.
    for (std::int32_t i = 0; i < itemCount_; ++i) items_[static_cast<std::size_t>(i)].Show();
}

void TickleTagPlay::AddFeatherBag() {
    // A row holds ten bags: later mazes count on the tenth.
    if (bagCount_ >= kMaxBags) return;
    const auto k = static_cast<std::size_t>(bagCount_);
    NamePool& pool = Client().GetNamePool();
    bags_[k] = pool.Alloc(tn::ScVsTickleTag);
    counters_[k] = pool.Alloc(tn::ScVsTickleTag);
    const std::int32_t x = kBagLeft + kBagStep * bagCount_;
    Client().LoadSpriteNowInScene(tn::TxtVsFeatherCnt, counters_[k]);
    Client().MoveSpriteNowInScene(counters_[k], x - 10, kCounterY, SceneClient::kKeep);
    // Loaded at once: the count shown next flashes the bag.
    Client().LoadSpriteNowInScene(tn::SpVsFeatherBag, bags_[k]);
    Client().MoveSpriteNowInScene(bags_[k], x, kBagY, SceneClient::kKeep);
    // Only the newest bag shows a number, so the counter before it is emptied.
    if (bagCount_ > 0) Client().SetTextInScene(counters_[k - 1], "", 0);
    ++bagCount_;
}

void TickleTagPlay::ShowFeatherCount() {
    if (bagCount_ == 0) return;
    // Counts into the newest bag; when the row is full, that stays the last one.
    const auto k = static_cast<std::size_t>(bagCount_ - 1);
    Client().PlayFxInScene(SceneClient::kSendNow, bags_[k], names::Flash);
    std::snprintf(countText_.data(), countText_.size(), "%i", static_cast<int>(feathersCollected_));
    Client().SetTextInScene(counters_[k], countText_.data(), 0);
}

// Takes what lies on the given node, then sees whether the maze is cleared. Items that are taken
// or not shown are passed over, so checking the same node twice does no harm.
void TickleTagPlay::CheckItems(std::int32_t column, std::int32_t row) {
    for (std::int32_t i = 0; i < itemCount_; ++i) {
        TickleItem& it = items_[static_cast<std::size_t>(i)];
        if (it.column() != column || it.row() != row || it.taken() || !it.shown()) continue;
        // A feather still falling onto its node cannot be taken yet.
        if (Client().GetFxInScene(it.instance()) == tn::Falling) continue;
        switch (it.Take()) {
            case TickleItem::kFeather:
                Client().PlayFxInScene(SceneClient::kSendNow, tn::SndVsFx, tn::Eat);
                // Each feather starts the wait afresh, so the reminder comes only after 20 seconds
                // without one.
                ArmTicker(20, tn::NoFeathers);
                it.Hide();
                ++feathersCollected_;
                ShowFeatherCount();
                break;
            case TickleItem::kFoodBag:
                Client().PlayFxInScene(SceneClient::kSendNow, tn::SndVsFx, tn::FoodCollide);
                // The sprite's own name serves as the message, and OnMessage starts the special
                // when it arrives. The bag is not hidden here, because it stays out as the
                // enemies' target.
                PostToSceneWithIndex(tn::SpVsFoodBag, i, 10);
                break;
            case TickleItem::kMusicNote:
                Client().PlayFxInScene(SceneClient::kSendNow, tn::SndVsFx, tn::MusicCollide);
                PostToSceneWithIndex(tn::SpVsMusicNote, i, 10);
                break;
            default:
                break;
        }
    }
    if (!levelClearCheck_) return;
    // One active feather not yet taken keeps the maze open. Specials left lying do not count.
    for (std::int32_t i = 0; i < itemCount_; ++i) {
        const TickleItem& it = items_[static_cast<std::size_t>(i)];
        if (it.active() && !it.taken() && it.sprite() != tn::SpVsFoodBag && it.sprite() != tn::SpVsMusicNote) return;
    }
    // Disarmed so that no reminder about feathers is said once the maze is cleared.
    if (SecondsTicker* ticker = TheSecondsTicker()) ticker->Disarm();
    PostToScene(tn::msgLevelClear, 0);
}

// ---- Specials -----------------------------------------------------------------------------------------

void TickleTagPlay::PlaceSpecial() {
    std::int32_t c = 0;
    std::int32_t r = 0;
    if (!DrawFreeNode(&c, &r)) return;
    TickleState& state = TheTickleState();
    // Flipping the flag makes the note and the food bag take turns.
    state.specialToggle = !state.specialToggle;
    const bool note = state.specialToggle;
    const std::int32_t index = AddItem(note ? tn::SpVsMusicNote : tn::SpVsFoodBag, c, r, true);
    if (index < 0) return;
    if (state.visitCount < 4 && GetTalkingSprite() == 0) {
        ::Say(tn::SndVsNewUser, note ? tn::MusicNote1 : tn::Food1, 0, GameScene::kSayOnce);
    }
    // Only notes that the bag has not been reached by an enemy. special_ stays kNoSpecial until
    // the player takes the bag, so until then the enemies go on hunting.
    if (!note) state.foodOut = true;
    specialItem_ = index;
    Client().PlayFxInScene(SceneClient::kSendNow, items_[static_cast<std::size_t>(index)].instance(), names::Flash);
}

// Ends the running special: the item goes, the stored paths are marked used up because the
// enemies' target or blocking changes, and the enemies set off again under the normal rules.
void TickleTagPlay::SpecialDone() {
    TickleState& state = TheTickleState();
    if (special_ == kFoodOut) {
        if (specialItem_ >= 0) items_[static_cast<std::size_t>(specialItem_)].Hide();
        if (NameAtom fidget = GetFidgetSprite()) Client().PlayFxInScene(SceneClient::kSendNow, fidget, tn::Music1);
        specialItem_ = -1;
        state.pathIndex.fill(9);
        special_ = kNoSpecial;
        SetRules();
        EnemiesStep();
    } else if (special_ == kMusicPlaying) {
        if (specialItem_ >= 0) items_[static_cast<std::size_t>(specialItem_)].Hide();
        // The dancers must be released before EnemiesStep sends them on.
        for (std::int32_t k = 1; k < walkerCount_; ++k) walkers_[static_cast<std::size_t>(k)].Release();
        state.pathIndex.fill(9);
        special_ = kNoSpecial;
        SetRules();
        EnemiesStep();
        specialItem_ = -1;
    }
    special_ = kNoSpecial;
    SetRules();
    if (state.playing) {
        // The next special comes after 10000 to 29999: a draw of 45000 gives 5000 + 10000 = 15000.
        // Nothing is posted when play has stopped.
        PostToSceneWithIndex(tn::msgDoSpecial, gameNumber_, static_cast<std::uint32_t>(ModuleRandom() % 20000 + 10000));
        RestartFidget(0);
    }
}

// Used when a life is lost. The item is marked taken as well as hidden, so CheckItems can no
// longer pick it up.
void TickleTagPlay::TakeBackSpecial() {
    if (specialItem_ >= 0) {
        TickleItem& it = items_[static_cast<std::size_t>(specialItem_)];
        it.SetTaken(true);
        it.Hide();
    }
    special_ = kNoSpecial;
    specialItem_ = -1;
    SetRules();
}

void TickleTagPlay::OnEncouragement(std::int32_t index) {
    TickleState& state = TheTickleState();
    // An outdated number ends its series here, since nothing is posted again; StartPlaying begins
    // a new one.
    if (index != gameNumber_ || !state.playing) return;
    // Someone is talking, so the same encouragement is tried again after 5000 and is not skipped.
    if (GetTalkingSprite() != 0) {
        PostToSceneWithIndex(tn::msgMelFeed, gameNumber_, 5000);
        return;
    }
    SayQueued(tn::SndVsInGame, *kEncouragements[state.encouragement], 0);
    state.encouragement = (state.encouragement + 1) % 4;
    PostToSceneWithIndex(tn::msgMelFeed, gameNumber_, 20000);
}

// ---- Walking ------------------------------------------------------------------------------------------

void TickleTagPlay::SetRules() {
    // Static because the rules carry a pointer into the array, which has to outlive this call.
    static std::array<GridPoint, kMaxWalkers> enemies{};
    std::int32_t count = 0;
    for (std::int32_t k = 1; k < walkerCount_; ++k) {
        enemies[static_cast<std::size_t>(count++)] = {walkers_[static_cast<std::size_t>(k)].column(),
                                                      walkers_[static_cast<std::size_t>(k)].row()};
    }
    PathRules rules;
    rules.grid = &grid_;
    rules.enemies = enemies.data();
    rules.enemyCount = count;
    // Enemies are obstacles to each other's paths only in a normal hunt. During a special they may
    // pass, so that several can make for the food bag.
    rules.enemiesBlock = walkerCount_ > 1 && special_ == kNoSpecial;
    SetPathRules(rules);
}

// Starts a step only when the player stands still. The wanted direction comes first; in keyUpMode_
// the last direction carries on while the wanted way is closed. Walking right with up wanted, the
// player keeps going right until a node opens upward, then turns.
void TickleTagPlay::PlayerStep() {
    if (walkerCount_ == 0) return;
    TickleWalker& player = walkers_[0];
    if (!player.moving()) {
        const std::int32_t c = player.column();
        const std::int32_t r = player.row();
        std::int32_t dx = 0;
        std::int32_t dy = 0;
        bool go = false;
        if (wantX_ != 0 && grid_.IsPassable(c, r, wantX_, 0)) {
            dx = wantX_;
            go = true;
        } else if (wantY_ != 0 && grid_.IsPassable(c, r, 0, wantY_)) {
            dy = wantY_;
            go = true;
        } else if (keyUpMode_ && lastX_ != 0 && grid_.IsPassable(c, r, lastX_, 0)) {
            dx = lastX_;
            go = true;
        } else if (keyUpMode_ && lastY_ != 0 && grid_.IsPassable(c, r, 0, lastY_)) {
            dy = lastY_;
            go = true;
        }
        if (go) {
            lastX_ = dx;
            lastY_ = dy;
            player.Step(grid_, dx, dy);
            CheckPlayerNode();
        }
    }
    CheckCollisions();
}

void TickleTagPlay::CheckPlayerNode() {
    CheckItems(walkers_[0].column(), walkers_[0].row());
}

// Steps each enemy that stands still and leaves walking ones alone, so it can be called whenever
// any one of them arrives.
void TickleTagPlay::EnemiesStep() {
    for (std::int32_t k = 1; k < walkerCount_; ++k) {
        TickleWalker& enemy = walkers_[static_cast<std::size_t>(k)];
        if (enemy.moving()) continue;
        enemy.ForgetWalk();
        EnemyStep(k);
    }
    CheckCollisions();
}

void TickleTagPlay::EnemyStep(std::int32_t k) {
    TickleWalker& enemy = walkers_[static_cast<std::size_t>(k)];
    std::int32_t tc = walkers_[0].column();
    std::int32_t tr = walkers_[0].row();
    // With the food bag taken, the enemies make for the bag and not for the player.
    if (special_ == kFoodOut && specialItem_ >= 0) {
        tc = items_[static_cast<std::size_t>(specialItem_)].column();
        tr = items_[static_cast<std::size_t>(specialItem_)].row();
    }
    if (enemy.column() == tc && enemy.row() == tr) {
        enemy.SetMoving(false);
        return;
    }
    // A reference into the shared state, so the place reached in the path is kept for the next
    // call.
    std::int32_t& index = TheTickleState().pathIndex[static_cast<std::size_t>(k)];
    PathTables& tables = ThePathTables();
    const WalkerPath& path = tables.paths[static_cast<std::size_t>(k)];
    // A path is followed for a few nodes and then searched anew, because the target moves. After a
    // search index is 0, and later calls raise it to 5, where the next search is due. A path
    // shorter than 5 is searched at each step, which keeps an enemy close to its target up to
    // date.
    if (index > 4 || path.length < 5) {
        SetRules();
        // Tells the search whose table to fill; path refers to that same table and so shows the
        // new result.
        tables.writer = k;
        GridPathSearch(enemy.column(), enemy.row(), tc, tr);
        index = 0;
    } else {
        ++index;
    }
    const auto entry = [&path](std::int32_t i, std::int32_t* c, std::int32_t* r) {
        // length is the last valid index, not a count, so a path of length 5 has entries 0 to 5.
        if (i < 0 || i > path.length || i >= kPathLength) return false;
        *c = path.columns[static_cast<std::size_t>(i)];
        *r = path.rows[static_cast<std::size_t>(i)];
        return true;
    };
    std::int32_t c = 0;
    std::int32_t r = 0;
    if (!entry(index, &c, &r)) {
        enemy.SetMoving(false);
        return;
    }
    // A path may name the node the enemy already stands on, and that entry is skipped so the enemy
    // does not step in place.
    if (c == enemy.column() && r == enemy.row()) {
        ++index;
        if (!entry(index, &c, &r)) {
            enemy.SetMoving(false);
            return;
        }
    }
    const std::int32_t dx = c - enemy.column();
    const std::int32_t dy = r - enemy.row();
    // A stored node further than one step away no longer fits the enemy's position, so the enemy
    // stays put.
    if (std::abs(dx) <= 1 && std::abs(dy) <= 1) {
        enemy.Step(grid_, dx, dy);
        // The enemy has been sent on, so the positions the other enemies search around are
        // refreshed.
        SetRules();
    } else {
        enemy.SetMoving(false);
    }
}

void TickleTagPlay::StopAllAndLaugh() {
    for (std::int32_t k = 0; k < walkerCount_; ++k) walkers_[static_cast<std::size_t>(k)].StopAndLaugh();
}

void TickleTagPlay::CheckCollisions() {
    if (walkerCount_ == 0) return;
    TickleWalker& player = walkers_[0];
    // Only in a normal hunt does a meeting cost a life; while a special runs, enemies and player
    // may share a node.
    if (special_ == kNoSpecial) {
        for (std::int32_t k = 1; k < walkerCount_; ++k) {
            TickleWalker& enemy = walkers_[static_cast<std::size_t>(k)];
            if (enemy.column() != player.column() || enemy.row() != player.row()) continue;
            enemy.StopAndLaugh();
            // The effect is chosen by the enemy's sprite name, so a new enemy needs an effect of
            // that name in SndVsFx.
            Client().PlayFxInScene(SceneClient::kSendNow, tn::SndVsFx, enemy.sprite());
            enemy.Tickle();
            player.Tickle();
            PostToScene(tn::msgCollision, 0);
            for (std::int32_t other = 1; other < walkerCount_; ++other) {
                if (other != k) walkers_[static_cast<std::size_t>(other)].StopAndLaugh();
            }
            // One meeting is enough, even if several enemies share the player's node.
            return;
        }
    } else if (special_ == kFoodOut && specialItem_ >= 0 && TheTickleState().foodOut) {
        const TickleItem& food = items_[static_cast<std::size_t>(specialItem_)];
        for (std::int32_t k = 1; k < walkerCount_; ++k) {
            const TickleWalker& enemy = walkers_[static_cast<std::size_t>(k)];
            if (enemy.column() == food.column() && enemy.row() == food.row()) {
                PostToScene(tn::msgSpecialDone, 3000);
                // Cleared at once, so that further checks during the 3000 of eating do not post
                // the end again.
                TheTickleState().foodOut = false;
                return;
            }
        }
    }
}

// ---- Messages -----------------------------------------------------------------------------------------

void TickleTagPlay::OnKey(std::int32_t key) {
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    switch (key) {
        case kLeftKey: dx = -1; break;
        case kRightKey: dx = 1; break;
        case kUpKey: dy = -1; break;
        case kDownKey: dy = 1; break;
        default: return;
    }
    if (dx != wantX_ || dy != wantY_) {
        wantX_ = dx;
        wantY_ = dy;
    }
    // While the player is walking this starts no step; the direction is kept and tried when the
    // move is done.
    PlayerStep();
}

void TickleTagPlay::OnKeyUp(std::int32_t key, std::int32_t ascii) {
    const bool arrow = key == kLeftKey || key == kRightKey || key == kUpKey || key == kDownKey;
    if (arrow && !keyUpMode_) {
        const std::int32_t dx = key == kLeftKey ? -1 : key == kRightKey ? 1 : 0;
        const std::int32_t dy = key == kUpKey ? -1 : key == kDownKey ? 1 : 0;
        // Only the release of the direction still wanted stops the player. Holding left, pressing
        // up and then releasing left leaves up in force.
        if (wantX_ == dx && wantY_ == dy) wantX_ = wantY_ = 0;
        return;
    }
    if (ascii == 'p') {
        keyUpMode_ = !keyUpMode_;
        Client().SetTextInScene(names::TxtDebug, keyUpMode_ ? "Ignoring key up" : "Use key up", 0);
    } else if ((ascii == '+' || ascii == '-') && walkerCount_ > 0) {
        TickleWalker& player = walkers_[0];
        // Changes the speed by 5 a time, within the same limits that SetupWalkers applies.
        player.SetSpeed(std::clamp(player.speed() + (ascii == '+' ? 5 : -5), kMinSpeed, kMaxSpeed));
    }
}

void TickleTagPlay::OnMoveDone(NameAtom instance) {
    for (std::int32_t k = 0; k < walkerCount_; ++k) {
        TickleWalker& w = walkers_[static_cast<std::size_t>(k)];
        if (w.instance() != instance) continue;
        w.SetMoving(false);
        if (k == 0) {
            PlayerStep();
            // PlayerStep looks at the items only after starting a step, so this covers a player
            // who has come to a stop.
            CheckPlayerNode();
        } else {
            EnemiesStep();
        }
        return;
    }
}

bool TickleTagPlay::OnMessage(EDict* msg) {
    const std::uint16_t message = EDictGetMsg(msg);
    switch (message) {
        case hostmsg::kKeyDown:
            OnKey(EDictGetLong(msg, hk::KEY));
            return true;
        case hostmsg::kKeyUp:
            OnKeyUp(EDictGetLong(msg, hk::KEY), EDictGetLong(msg, hk::ASCII));
            return true;
        case hostmsg::kMoveDone:
            OnMoveDone(EDictGetName(msg, hk::NAME));
            return true;
        case hostmsg::kFinished:
            // The end of the dance track ends the music special.
            if (EDictGetName(msg, hk::FX) == tn::DanceTrack) PostToScene(tn::msgSpecialDone, 50);
            return false;
        default:
            break;
    }
    if (message == tn::msgDoMove) {
        PlayerStep();
    } else if (message == tn::msgStartEnemyWalk) {
        EnemiesStep();
    } else if (message == tn::msgDoSpecial) {
        // A special left over from an earlier turn fails the number test. Without enemies no
        // special is placed at all.
        if (walkerCount_ > 1 && EDictGetLong(msg, hk::INDEX) == gameNumber_ && TheTickleState().playing) PlaceSpecial();
    } else if (message == tn::msgMelFeed) {
        OnEncouragement(EDictGetLong(msg, hk::INDEX));
    } else if (message == tn::msgSpecialDone) {
        SpecialDone();
    } else if (message == tn::SpVsFoodBag) {
        if (NameAtom fidget = GetFidgetSprite()) Client().PlayFxInScene(SceneClient::kSendNow, fidget, tn::EatTrack);
        // From here the bag is bait. An enemy turns to it at its next path search, not in the
        // middle of a stored path.
        special_ = kFoodOut;
        SetRules();
    } else if (message == tn::SpVsMusicNote) {
        if (NameAtom fidget = GetFidgetSprite()) Client().PlayFxInScene(SceneClient::kSendNow, fidget, tn::DanceTrack);
        // Unlike the food bag, the note has no further use once taken, so it is hidden at the
        // start of its special.
        if (specialItem_ >= 0) items_[static_cast<std::size_t>(specialItem_)].Hide();
        for (std::int32_t k = 1; k < walkerCount_; ++k) walkers_[static_cast<std::size_t>(k)].Dance();
        special_ = kMusicPlaying;
        SetRules();
    } else {
        return false;
    }
    return true;
}

}  // namespace tickle_tag
