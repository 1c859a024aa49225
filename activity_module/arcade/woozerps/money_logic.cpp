/*
 * Money is counted in whole cents, and a coin is known by its index in the supply. The clamped
 * settings feed both the draw of an amount and the building of the supply, where each coin's
 * onCounter flag tells whether it lies on the counter. The stacks are derived from those flags, so
 * they have to be rebuilt after a flag changes. Payments are compared as counts per coin type,
 * both for the ways already kept and in the search for a worked payment.
 */
#include "arcade/woozerps/money_logic.h"

#include <algorithm>
#include <cstdio>

#include "framework/scene_client/module_random.h"

namespace woozerps {

namespace {

// Redraws of an amount equal to the last one before the next amount is taken instead.
constexpr int kOwedDraws = 16;

}  // namespace

MoneySettings MoneySettings::Safe(bool* changed) const {
    MoneySettings safe = *this;
    safe.coinTypes = std::clamp(coinTypes, 1, kCoinTypes);
    safe.coinCount = std::clamp(coinCount, 1, kStackDepth);
    safe.ways = std::clamp(ways, 1, kMaxWays);
    std::int32_t payable = 0;
    for (int t = 0; t < safe.coinTypes; ++t) payable += safe.coinCount * kCoinValues[static_cast<std::size_t>(t)];
    safe.moneyMin = std::clamp(moneyMin, 1, payable);
    // The order of the clamps matters: payable needs the clamped coin settings, and this lower
    // bound needs the clamped minimum. As moneyMin is at most payable, the bounds cannot cross,
    // which std::clamp requires. With the default three pennies payable is 3, so a moneyMax of 10
    // becomes 4.
    safe.moneyMax = std::clamp(moneyMax, safe.moneyMin + 1, payable + 1);
    if (changed != nullptr) {
        *changed = safe.coinTypes != coinTypes || safe.coinCount != coinCount || safe.ways != ways ||
                   safe.moneyMin != moneyMin || safe.moneyMax != moneyMax;
    }
    return safe;
}

void AmountText(std::int32_t cents, char* text, std::size_t size) {
    if (cents < 100) {
        std::snprintf(text, size, "%i&cent;", cents);
    } else {
        std::snprintf(text, size, "$%.02f", cents / 100.0);
    }
}

std::int32_t DrawOwed(const MoneySettings& settings, std::int32_t previous) {
    const std::int32_t range = settings.moneyMax - settings.moneyMin;
    // moneyMax is exclusive, so a range of 1 leaves a single amount, which may repeat the previous
    // one. Returning here also keeps a zero range out of the modulo.
    if (range <= 1) return settings.moneyMin;
    std::int32_t owed = settings.moneyMin + ModuleRandom() % range;
    // A repeat means that `previous` lies in the range, so the fallback below starts from an
    // offset of 0 or more. With amounts 1 to 3 and a previous 3 it wraps to 1 + (3 - 1 + 1) % 3 =
    // 1.
    for (int draw = 1; owed == previous && draw < kOwedDraws; ++draw) {
        owed = settings.moneyMin + ModuleRandom() % range;
    }
    // A generator that keeps giving the last amount cannot hold the game: the next amount is taken.
    if (owed == previous) owed = settings.moneyMin + (previous - settings.moneyMin + 1) % range;
    return owed;
}

// Two payments with different pennies but equal counts are the same way. Entries from done_ on may
// be left over from before a Clear and are not read.
bool WaysPaid::IsNew(const CoinCounts& counts) const {
    for (std::int32_t w = 0; w < done_; ++w) {
        if (ways_[static_cast<std::size_t>(w)] == counts) return false;
    }
    return true;
}

bool WaysPaid::Record(const CoinCounts& counts) {
    if (done_ >= kMaxWays) return false;
    ways_[static_cast<std::size_t>(done_)] = counts;
    ++done_;
    return true;
}

void CoinSupply::Build(const MoneySettings& settings) {
    count_ = 0;
    for (std::int32_t round = 0; round < settings.coinCount; ++round) {
        // The types alternate: two types and three rounds give 0, 1, 0, 1, 0, 1.
        for (std::int32_t type = 0; type < settings.coinTypes && count_ < kMaxCoins; ++type) {
            Coin& coin = coins_[static_cast<std::size_t>(count_++)];
            coin.type = type;
            coin.value = kCoinValues[static_cast<std::size_t>(type)];
            coin.onCounter = false;
        }
    }
    Restack();
}

// Lower indices end up lower in a stack, so a coin that comes back from the counter returns to its
// place in index order, not necessarily to the top.
void CoinSupply::Restack() {
    heights_.fill(0);
    for (std::int32_t i = 0; i < count_; ++i) {
        const Coin& coin = coins_[static_cast<std::size_t>(i)];
        if (coin.onCounter) continue;
        std::int32_t& height = heights_[static_cast<std::size_t>(coin.type)];
        if (height >= kStackDepth) continue;
        stacks_[static_cast<std::size_t>(coin.type)][static_cast<std::size_t>(height)] = i;
        ++height;
    }
}

std::int32_t CoinSupply::at(int type, int position) const {
    // The type is tested before height(type), which indexes its array unchecked.
    if (type < 0 || type >= kCoinTypes || position < 0 || position >= height(type)) return -1;
    return stacks_[static_cast<std::size_t>(type)][static_cast<std::size_t>(position)];
}

std::int32_t CoinSupply::top(int type) const {
    return type < 0 || type >= kCoinTypes ? -1 : at(type, height(type) - 1);
}

CoinCounts CoinSupply::CounterCounts() const {
    CoinCounts counts{};
    for (std::int32_t i = 0; i < count_; ++i) {
        const Coin& coin = coins_[static_cast<std::size_t>(i)];
        if (coin.onCounter) ++counts[static_cast<std::size_t>(coin.type)];
    }
    return counts;
}

// Reads the flags and not the stacks, so the sum is right even before Restack.
std::int32_t CoinSupply::CounterValue() const {
    std::int32_t value = 0;
    for (std::int32_t i = 0; i < count_; ++i) {
        if (coins_[static_cast<std::size_t>(i)].onCounter) value += coins_[static_cast<std::size_t>(i)].value;
    }
    return value;
}

// Owing 30 with four types, the first attempt takes a quarter and a nickel. The second bars the
// quarter and takes three dimes. The third bars the nickel too and finds the dimes again, so once
// both ways are kept the result is 0.
std::int32_t ChoosePayment(const CoinSupply& supply, std::int32_t owed, std::int32_t coinTypes, std::int32_t ways,
                           const WaysPaid& paid, std::array<std::int32_t, kMaxCoins>* chosen) {
    coinTypes = std::clamp(coinTypes, 1, kCoinTypes);
    CoinCounts first{};
    // Each attempt takes one coin fewer of the first attempt's coins than the one before, so once
    // every coin of the first attempt has been left out no new attempt can differ.
    std::int32_t firstTotal = 0;
    for (std::int32_t attempt = 0; attempt <= firstTotal; ++attempt) {
        std::array<bool, kMaxCoins> taken{};
        CoinCounts counts{};
        std::int32_t total = 0;
        std::int32_t n = 0;
        std::int32_t skip = attempt;
        for (std::int32_t type = coinTypes - 1; type >= 0; --type) {
            std::int32_t limit = kStackDepth;
            std::int32_t c = first[static_cast<std::size_t>(type)];
            // Coins are left out from the largest type downwards; types that the first attempt did
            // not use keep the full limit.
            while (skip > 0 && c > 0) {
                limit = --c;
                --skip;
            }
            for (std::int32_t p = std::min(limit, supply.height(type)) - 1; p >= 0; --p) {
                const std::int32_t i = supply.at(type, p);
                if (i < 0 || taken[static_cast<std::size_t>(i)] || supply.coin(i).onCounter) continue;
                if (total + supply.coin(i).value > owed) continue;
                taken[static_cast<std::size_t>(i)] = true;
                total += supply.coin(i).value;
                ++counts[static_cast<std::size_t>(type)];
                (*chosen)[static_cast<std::size_t>(n++)] = i;
            }
        }
        if (attempt == 0) {
            first = counts;
            for (const std::int32_t c : counts) firstTotal += c;
        }
        // A total that falls short still lets the next attempt run. `chosen` is refilled from its
        // start each time, so only the first n entries count.
        if (total != owed) continue;
        if (ways <= 1 || paid.IsNew(counts)) return n;
    }
    return 0;
}

}  // namespace woozerps
