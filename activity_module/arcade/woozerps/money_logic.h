#pragma once
// The money game's counting: the coin supply of at most 40 coins in five stacks of at most 8, the
// amounts asked, the payments accepted so far and the worked payment that the game makes itself after
// the third wrong answer. The settings of a problem row are made safe first (MoneySettings::Safe), so
// that the tables hold whatever the data asks and every draw and every search ends.
#include <array>
#include <cstddef>
#include <cstdint>

namespace woozerps {

inline constexpr int kCoinTypes = 5;    // penny, nickel, dime, quarter, dollar
inline constexpr int kStackDepth = 8;   // coins of one type in the supply
inline constexpr int kMaxCoins = kCoinTypes * kStackDepth;
// Three prompts, three small buckets: a money round takes at most three payments.
inline constexpr int kMaxWays = 3;

inline constexpr std::array<std::int32_t, kCoinTypes> kCoinValues{1, 5, 10, 25, 100};

struct MoneySettings {
    std::int32_t moneyMax = 10;  // MONEYMAX: amounts run up to MONEYMAX - 1
    std::int32_t moneyMin = 1;   // MONEYMIN
    std::int32_t ways = 1;       // MONEYWAYS
    std::int32_t coinTypes = 1;  // NUMCOINTYPE
    std::int32_t coinCount = 3;  // COINCNT: coins of each type

    // NUMCOINTYPE 1 to 5, COINCNT 1 to 8, MONEYWAYS 1 to 3, MONEYMIN at least 1 and MONEYMAX at least
    // MONEYMIN + 1 and no more than the supply can pay + 1. `changed` (may be null) is set when
    // anything had to change.
    MoneySettings Safe(bool* changed) const;
};

// "%i&cent;" below a dollar, "$%.02f" from a dollar on.
void AmountText(std::int32_t cents, char* text, std::size_t size);

// A new amount from MONEYMIN to MONEYMAX - 1 that differs from `previous` when the range has room for
// two amounts; from safe settings.
std::int32_t DrawOwed(const MoneySettings& settings, std::int32_t previous);

// Coins of each type.
using CoinCounts = std::array<std::int32_t, kCoinTypes>;

// The payments accepted in this money game.
class WaysPaid {
  public:
    void Clear() { done_ = 0; }
    std::int32_t done() const { return done_; }
    // True when no payment was accepted yet, or `counts` differs from each one in at least one type.
    bool IsNew(const CoinCounts& counts) const;
    // Keeps an accepted payment; false (nothing kept) once three are kept.
    bool Record(const CoinCounts& counts);
    const CoinCounts& way(int w) const { return ways_[static_cast<std::size_t>(w)]; }

  private:
    std::array<CoinCounts, kMaxWays> ways_{};
    std::int32_t done_ = 0;
};

struct Coin {
    std::int32_t type = 0;
    std::int32_t value = 1;
    bool onCounter = false;
};

// The coins of the supply and the counter.
class CoinSupply {
  public:
    // COINCNT rounds of one coin of each of the first NUMCOINTYPE types; from safe settings.
    void Build(const MoneySettings& settings);
    std::int32_t count() const { return count_; }
    Coin& coin(int i) { return coins_[static_cast<std::size_t>(i)]; }
    const Coin& coin(int i) const { return coins_[static_cast<std::size_t>(i)]; }

    // The stacks again from the coins not on the counter, in coin order.
    void Restack();
    std::int32_t height(int type) const { return heights_[static_cast<std::size_t>(type)]; }
    // The coin at `position` (0 = bottom) of stack `type`; -1 when there is none.
    std::int32_t at(int type, int position) const;
    // The top coin of stack `type`; -1 for an empty stack.
    std::int32_t top(int type) const;

    CoinCounts CounterCounts() const;
    std::int32_t CounterValue() const;

  private:
    std::array<Coin, kMaxCoins> coins_{};
    std::int32_t count_ = 0;
    std::array<std::int32_t, kCoinTypes> heights_{};
    std::array<std::array<std::int32_t, kStackDepth>, kCoinTypes> stacks_{};
};

// The worked payment: coins of the supply (not on the counter) that pay `owed`, the largest types
// first; each further attempt takes one coin fewer of the types the first attempt used, until a way
// that differs from the accepted ones is found when `ways` is above 1. The chosen coin indices go to
// `chosen`; their number is returned, 0 when the supply cannot pay `owed` a new way.
std::int32_t ChoosePayment(const CoinSupply& supply, std::int32_t owed, std::int32_t coinTypes, std::int32_t ways,
                           const WaysPaid& paid, std::array<std::int32_t, kMaxCoins>* chosen);

}  // namespace woozerps
