#pragma once
// TickleTagPlay: what happens on the maze while a game is played. The player's walker follows the
// arrow keys; the enemies chase it along shortest paths and tickle it when they meet; feathers lie on
// the maze and are counted in a row of feather bags; from time to time a special shows up, a food bag
// that draws the enemies away or a music note that makes them dance; and the player is encouraged.
#include <array>
#include <cstdint>

#include "arcade/tickle_tag/tickle_grid.h"
#include "arcade/tickle_tag/tickle_item.h"
#include "arcade/tickle_tag/tickle_walker.h"
#include "framework/ui/restart_dialog.h"
#include "wire/edict.h"

namespace tickle_tag {

// Where a walker starts and how fast it goes, as the settings give it.
struct WalkerStart {
    NameAtom sprite = 0;
    std::int32_t column = 0;
    std::int32_t row = 0;
    std::int32_t speed = 0;
};

class TickleTagPlay {
  public:
    static constexpr std::int32_t kMaxWalkers = 6;  // the player and five enemies
    static constexpr std::int32_t kMaxItems = 200;
    static constexpr std::int32_t kMaxBags = 10;
    // The player's speed stays within these bounds whatever '+' and '-' do.
    static constexpr std::int32_t kMinSpeed = 5;
    static constexpr std::int32_t kMaxSpeed = 500;
    // How often a draw for a free node is made before the placing gives up.
    static constexpr std::int32_t kPlacingTries = 2000;
    enum Special : std::int32_t { kNoSpecial = 0, kFoodOut = 1, kMusicPlaying = 2 };

    explicit TickleTagPlay(TickleGrid& grid) : grid_(grid) {}

    // The walkers and feathers of a maze from the problem's settings dictionary.
    void Setup(NameAtom dictionary);
    // The same from given walkers (the player first, at most five enemies kept) and feathers.
    void SetupWalkers(const WalkerStart* walkers, std::int32_t count, std::int32_t prizes);
    // Handles the messages of play; true when the message was one of them.
    bool OnMessage(EDict* msg);

    void PlayerStep();
    void EnemiesStep();
    void EnemyStep(std::int32_t k);
    void CheckCollisions();
    void CheckItems(std::int32_t column, std::int32_t row);
    void PlaceFeathers(std::int32_t n);
    void PlaceSpecial();
    void SpecialDone();
    // Every walker's sprite unloaded and every item removed.
    void Clear();
    // After a lost life: every walker back to its start, directions and the food cleared.
    void ResetWalkers();
    // A special still lying out is taken away.
    void TakeBackSpecial();
    void StopAllAndLaugh();
    void SetWanted(std::int32_t dx, std::int32_t dy) {
        wantX_ = dx;
        wantY_ = dy;
    }

    std::int32_t AddItem(NameAtom sprite, std::int32_t column, std::int32_t row, bool show);
    bool IsNodeFree(std::int32_t column, std::int32_t row) const;
    void AddFeatherBag();
    void ShowFeatherCount();

    TickleWalker& walker(std::int32_t k) { return walkers_[static_cast<std::size_t>(k)]; }
    const TickleWalker& walker(std::int32_t k) const { return walkers_[static_cast<std::size_t>(k)]; }
    TickleItem& item(std::int32_t i) { return items_[static_cast<std::size_t>(i)]; }
    std::int32_t walkerCount() const { return walkerCount_; }
    std::int32_t itemCount() const { return itemCount_; }
    std::int32_t bagCount() const { return bagCount_; }
    std::int32_t feathers() const { return feathersCollected_; }
    std::int32_t special() const { return special_; }
    std::int32_t specialItem() const { return specialItem_; }
    std::int32_t gameNumber() const { return gameNumber_; }
    void NextGameNumber() { ++gameNumber_; }
    bool keyUpMode() const { return keyUpMode_; }
    std::int32_t wantX() const { return wantX_; }
    std::int32_t wantY() const { return wantY_; }
    RestartDialog& dialog() { return dialog_; }
    NameAtom dictionary() const { return dictionary_; }

  private:
    void OnKey(std::int32_t key);
    void OnKeyUp(std::int32_t key, std::int32_t ascii);
    void OnMoveDone(NameAtom instance);
    void CheckPlayerNode();
    void OnEncouragement(std::int32_t index);
    // Draws a node on the maze's even lattice until it is reachable and free; false after too many tries.
    bool DrawFreeNode(std::int32_t* column, std::int32_t* row) const;
    void SetRules();

    TickleGrid& grid_;
    std::array<TickleItem, kMaxItems> items_{};
    std::int32_t itemCount_ = 0;
    bool levelClearCheck_ = true;
    std::int32_t bagCount_ = 0;
    std::array<NameAtom, kMaxBags> bags_{};
    std::array<NameAtom, kMaxBags> counters_{};
    std::int32_t feathersCollected_ = 0;
    std::array<TickleWalker, kMaxWalkers> walkers_{};
    RestartDialog dialog_;
    std::int32_t special_ = kNoSpecial;
    std::int32_t lastX_ = 0;
    std::int32_t lastY_ = 0;
    std::int32_t gameNumber_ = 0;
    std::int32_t walkerCount_ = 0;
    std::int32_t specialItem_ = -1;
    std::int32_t wantX_ = 0;
    std::int32_t wantY_ = 0;
    bool keyUpMode_ = true;
    NameAtom dictionary_ = 0;
    // The feather count shown on the newest bag; it must outlive the request that shows it.
    std::array<char, 16> countText_{};
};

// What lasts from game to game and scene to scene: whether a game is being played, the visit count,
// each enemy's place on its path (9 asks for a new path), the special that comes next, the next
// encouragement and whether a food bag lies out.
struct TickleState {
    bool playing = false;
    std::int32_t visitCount = 0;
    std::array<std::int32_t, 8> pathIndex{9, 9, 9, 9, 9, 9, 9, 9};
    bool specialToggle = false;
    std::int32_t encouragement = 0;
    bool foodOut = false;
};
TickleState& TheTickleState();

}  // namespace tickle_tag
