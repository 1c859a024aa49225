// The money game's counting: amount texts, the amounts drawn, the supply's stacks, the ways already
// paid and the worked payment, with settings that would overflow the tables or stall a draw.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "arcade/woozerps/money_logic.h"
#include "framework/scene_client/module_random.h"

namespace woozerps {
namespace {

// Takes the maximum before the minimum, so a range of 5 to 9 cents is written Money(10, 5, ...).
// The values go in unchecked; a test that needs usable settings calls Safe on the result.
MoneySettings Money(std::int32_t max, std::int32_t min, std::int32_t ways, std::int32_t types, std::int32_t count) {
    MoneySettings settings;
    settings.moneyMax = max;
    settings.moneyMin = min;
    settings.ways = ways;
    settings.coinTypes = types;
    settings.coinCount = count;
    return settings;
}

// Amounts under 100 cents are written as cents with the HTML entity, and 100 or more as dollars.
// 205 checks that the cents keep two digits: $2.05, not $2.5.
TEST(MoneyLogicTest, AmountTexts) {
    struct Case {
        std::int32_t cents;
        const char* text;
    };
    for (const Case& c : {Case{99, "99&cent;"}, Case{1, "1&cent;"}, Case{125, "$1.25"}, Case{100, "$1.00"},
                          Case{205, "$2.05"}}) {
        char text[24];
        AmountText(c.cents, text, sizeof text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(MoneyLogicTest, AmountsStayInRangeAndChange) {
    // A fixed seed makes the 300 draws repeat from run to run.
    SeedModuleRandom(9);
    const MoneySettings settings = Money(10, 5, 1, 2, 3).Safe(nullptr);
    std::set<std::int32_t> seen;
    // 0 lies outside the range, so the first draw may be any of the five amounts.
    std::int32_t previous = 0;
    for (int n = 0; n < 300; ++n) {
        const std::int32_t owed = DrawOwed(settings, previous);
        ASSERT_GE(owed, 5);
        // moneyMax is an exclusive limit: a maximum of 10 and a minimum of 5 allow 5, 6, 7, 8 and
        // 9.
        ASSERT_LE(owed, 9);
        ASSERT_NE(owed, previous);
        seen.insert(owed);
        previous = owed;
    }
    // All five amounts must turn up, which a draw that merely switched between two of them would
    // fail.
    EXPECT_EQ(seen.size(), 5u);
}

TEST(MoneyLogicTest, ARangeOfOneAmountEnds) {
    // MONEYMAX - MONEYMIN = 1 has one amount: it is asked again rather than drawn for ever.
    const MoneySettings settings = Money(6, 5, 1, 2, 3).Safe(nullptr);
    EXPECT_EQ(DrawOwed(settings, 5), 5);
    // With a different previous amount, the single amount in the range is still the answer.
    EXPECT_EQ(DrawOwed(settings, 0), 5);
}

TEST(MoneyLogicTest, UnsafeSettingsAreClamped) {
    struct Case {
        MoneySettings in;
        std::int32_t max, min, ways, types, count;
    };
    // The highest payable amount is what the supply adds up to, and moneyMax may be one above it.
    // Two types with three coins each give 3 pennies + 3 nickels = 18 cents, so the second row
    // ends at 19 and 18. Two of each give 12 cents, so 500 becomes 13 in the fourth row.
    const Case cases[] = {
        {Money(10, 10, 1, 2, 3), 11, 10, 1, 2, 3},   // MONEYMAX = MONEYMIN: no amount
        {Money(10, 20, 1, 2, 3), 19, 18, 1, 2, 3},   // MONEYMAX below MONEYMIN, more than the supply
        {Money(99, 0, 5, 9, 20), 99, 1, 3, 5, 8},    // 9 types, 20 of each, 5 ways
        {Money(500, 1, 0, 2, 2), 13, 1, 1, 2, 2},    // more than two pennies and two nickels pay
        {Money(10, 1, 1, 0, 0), 2, 1, 1, 1, 1},      // no coins
    };
    for (const Case& c : cases) {
        // Starts false, so the expectation below holds only if Safe itself reports the change.
        bool changed = false;
        const MoneySettings safe = c.in.Safe(&changed);
        EXPECT_TRUE(changed);
        EXPECT_EQ(safe.moneyMax, c.max);
        EXPECT_EQ(safe.moneyMin, c.min);
        EXPECT_EQ(safe.ways, c.ways);
        EXPECT_EQ(safe.coinTypes, c.types);
        EXPECT_EQ(safe.coinCount, c.count);
    }
}

TEST(MoneyLogicTest, TheSupplyHoldsAtMostFortyCoinsInStacksOfEight) {
    CoinSupply supply;
    // Safe cuts 40 types of 40 coins to 5 types of 8, which gives the 40 coins expected below.
    supply.Build(Money(99, 1, 1, 40, 40).Safe(nullptr));
    EXPECT_EQ(supply.count(), kMaxCoins);
    for (int t = 0; t < kCoinTypes; ++t) {
        EXPECT_EQ(supply.height(t), kStackDepth);
        // at() gives the index of a coin in the supply, not the coin; coin() turns that index into
        // the coin.
        for (int p = 0; p < kStackDepth; ++p) EXPECT_EQ(supply.coin(supply.at(t, p)).type, t);
    }
    // A position past the end of a stack and a stack that does not exist both give -1, which must
    // not be passed on to coin().
    EXPECT_EQ(supply.at(0, kStackDepth), -1);
    EXPECT_EQ(supply.top(7), -1);
}

TEST(MoneyLogicTest, RestackLeavesTheCounterOut) {
    CoinSupply supply;
    supply.Build(Money(50, 1, 1, 3, 3).Safe(nullptr));
    ASSERT_EQ(supply.count(), 9);
    // The flag is set on the coin directly, and Restack then has to rebuild the stacks without the
    // coins that carry it.
    supply.coin(supply.top(2)).onCounter = true;  // a dime
    supply.coin(supply.top(0)).onCounter = true;  // a penny
    supply.Restack();
    EXPECT_EQ(supply.height(0), 2);
    EXPECT_EQ(supply.height(1), 3);
    EXPECT_EQ(supply.height(2), 2);
    // One dime and one penny make 10 + 1 = 11 cents. The counts below are ordered by type: penny,
    // nickel, dime and so on.
    EXPECT_EQ(supply.CounterValue(), 11);
    EXPECT_EQ(supply.CounterCounts(), (CoinCounts{1, 0, 1, 0, 0}));
}

// All the ways here are worth ten cents, so the comparison must go by the coins of each type and
// not by the total. IsNew only asks; Record keeps the way.
TEST(MoneyLogicTest, WaysAreNewUnlessTheSameCoins) {
    WaysPaid paid;
    EXPECT_TRUE(paid.IsNew({0, 0, 1, 0, 0}));
    EXPECT_TRUE(paid.Record({0, 0, 1, 0, 0}));
    EXPECT_FALSE(paid.IsNew({0, 0, 1, 0, 0}));  // one dime again
    EXPECT_TRUE(paid.IsNew({0, 2, 0, 0, 0}));   // two nickels
    EXPECT_TRUE(paid.Record({0, 2, 0, 0, 0}));
    EXPECT_TRUE(paid.Record({10, 0, 0, 0, 0}));
    // A fourth way has no bucket: it is not kept.
    EXPECT_FALSE(paid.Record({5, 1, 0, 0, 0}));
    // The refused fourth way must leave the count at the three that were kept.
    EXPECT_EQ(paid.done(), kMaxWays);
}

// Adds up a payment from the coins themselves, so the checks do not rely on the sum ChoosePayment
// worked with. Only the first n entries of chosen are read; n = 0 gives a total of 0 and empty
// counts.
std::int32_t Paid(const CoinSupply& supply, const std::array<std::int32_t, kMaxCoins>& chosen, std::int32_t n,
                  CoinCounts* counts) {
    std::int32_t total = 0;
    *counts = {};
    for (std::int32_t k = 0; k < n; ++k) {
        total += supply.coin(chosen[static_cast<std::size_t>(k)]).value;
        ++(*counts)[static_cast<std::size_t>(supply.coin(chosen[static_cast<std::size_t>(k)]).type)];
    }
    return total;
}

TEST(MoneyLogicTest, TheWorkedPaymentTakesLargeCoinsFirst) {
    CoinSupply supply;
    supply.Build(Money(99, 1, 1, 4, 4).Safe(nullptr));
    std::array<std::int32_t, kMaxCoins> chosen{};
    WaysPaid paid;
    const std::int32_t n = ChoosePayment(supply, 67, 4, 1, paid, &chosen);
    CoinCounts counts;
    EXPECT_EQ(Paid(supply, chosen, n, &counts), 67);
    // Largest first: two quarters leave 17, a dime leaves 7, a nickel leaves 2 and two pennies
    // finish it.
    EXPECT_EQ(counts, (CoinCounts{2, 1, 1, 2, 0}));
}

TEST(MoneyLogicTest, TheWorkedPaymentFindsANewWay) {
    CoinSupply supply;
    supply.Build(Money(99, 1, 2, 3, 4).Safe(nullptr));
    std::array<std::int32_t, kMaxCoins> chosen{};
    WaysPaid paid;
    paid.Record({0, 0, 1, 0, 0});  // one dime
    // Taking the largest coin first would give the dime again, so the search has to go on without
    // it. One nickel and all four pennies reach only 9, which leaves two nickels as the one new
    // way.
    const std::int32_t n = ChoosePayment(supply, 10, 3, 2, paid, &chosen);
    CoinCounts counts;
    EXPECT_EQ(Paid(supply, chosen, n, &counts), 10);
    EXPECT_TRUE(paid.IsNew(counts));
    EXPECT_EQ(counts[2], 0);
}

TEST(MoneyLogicTest, AWorkedPaymentThatCannotBeMadeEnds) {
    struct Case {
        std::int32_t owed, types, count, ways;
        CoinCounts done;
    };
    const Case cases[] = {
        {9, 3, 3, 1, {}},                    // three pennies and a nickel cannot make 9
        {10, 3, 1, 2, {0, 0, 1, 0, 0}},      // one dime used, one nickel and one penny left
        {3, 1, 3, 2, {3, 0, 0, 0, 0}},       // three pennies only, used already
    };
    for (const Case& c : cases) {
        CoinSupply supply;
        supply.Build(Money(99, 1, c.ways, c.types, c.count).Safe(nullptr));
        WaysPaid paid;
        // Recording an empty way would use up a bucket for a payment without coins, so only rows
        // with a used way record one.
        if (c.done != CoinCounts{}) paid.Record(c.done);
        std::array<std::int32_t, kMaxCoins> chosen{};
        // The result is the number of coins chosen, so 0 means that no new payment exists. The
        // amount owed labels a failing row.
        EXPECT_EQ(ChoosePayment(supply, c.owed, c.types, c.ways, paid, &chosen), 0) << c.owed;
    }
}

}  // namespace
}  // namespace woozerps
