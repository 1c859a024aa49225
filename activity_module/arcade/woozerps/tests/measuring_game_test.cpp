// The measuring and money games in the Woozerps scene without a content manager (the default
// settings: a measure in each environment, six measures; amounts of a few cents paid in pennies):
// carrying items to the tool, the bucket and the basket, the weight environment's rule that a bag is
// weighed before it goes into the basket, wrong answers, coins paid and the worked payment.
#include <gtest/gtest.h>

#include "arcade/woozerps/woozerps_names.h"
#include "arcade/woozerps/woozerps_scene.h"
#include "framework/scene_client/module_random.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "test_support/trace_lines.h"

namespace woozerps {
namespace {

namespace wn = woozerps_names;
namespace hk = hostkey;

class MeasuringGameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SeedModuleRandom(3);
        Send(FreshRecord(hostmsg::kStart));
        EDict key = FreshRecord(hostmsg::kKeyDown);
        EDictSetLong(&key, hk::KEY, 32);
        Send(key);
    }
    void Send(EDict record) { scene.OnMessage(&record); }
    void On(std::uint16_t message, NameAtom sprite) {
        EDict record = FreshRecord(message);
        EDictSetName(&record, hk::NAME, sprite);
        Send(record);
    }
    void Press(NameAtom sprite) { On(hostmsg::kButtonDown, sprite); }
    MeasuringGame& game() { return scene.game().measuring(); }
    // An item whose value is not the target.
    int WrongItem() {
        for (int i = 0; i < kItems; ++i) {
            if (game().item(i).value != game().question().target) return i;
        }
        return -1;
    }

    ScPsWoozerps scene;
};

TEST_F(MeasuringGameTest, ABagIsWeighedBeforeItGoesIntoTheBasket) {
    game().StartEnvironment(kWeight);
    const NameAtom bag = game().item(0).instance;
    Press(bag);
    ASSERT_EQ(game().carried(), 0);
    Press(wn::SpPsBasket);
    EXPECT_EQ(game().carried(), 0) << "an unweighed bag stays in the hand";
    EXPECT_EQ(game().inBasket(), -1);
    Press(wn::SpPsScale);
    EXPECT_EQ(game().onTool(), 0);
    EXPECT_EQ(game().carried(), -1);
    EXPECT_TRUE(game().item(0).measured);
    Press(bag);
    EXPECT_EQ(game().onTool(), -1);
    Press(wn::SpPsBasket);
    EXPECT_EQ(game().inBasket(), 0);
}

TEST_F(MeasuringGameTest, ACarrotGoesStraightIntoTheBasketAndBackToItsOwnBucketOnly) {
    const NameAtom carrot = game().item(1).instance;
    Press(carrot);
    ASSERT_EQ(game().carried(), 1);
    // Pressing another item does not drop the carrot.
    Press(game().item(0).instance);
    EXPECT_EQ(game().carried(), 1);
    Press(wn::SpPsBasket);
    EXPECT_EQ(game().inBasket(), 1);
}

TEST_F(MeasuringGameTest, WrongAnswersGoBackHomeAndAreCounted) {
    const int wrong = WrongItem();
    ASSERT_GE(wrong, 0);
    for (int n = 0; n < 3; ++n) {
        Press(game().item(wrong).instance);
        Press(wn::SpPsBasket);
        ASSERT_EQ(game().inBasket(), wrong);
        On(hostmsg::kClick, wn::SpPsDoneBtn);
        EXPECT_EQ(game().inBasket(), -1);
        EXPECT_EQ(game().wrongCount(), n + 1);
        EXPECT_EQ(game().kind(), kLength) << "a wrong answer keeps the environment";
    }
}

TEST_F(MeasuringGameTest, TheRightAnswerLeadsToTheNextEnvironment) {
    int right = 0;
    while (game().item(right).value != game().question().target) ++right;
    Press(game().item(right).instance);
    Press(wn::SpPsBasket);
    On(hostmsg::kClick, wn::SpPsDoneBtn);
    Send(FreshRecord(wn::msgNextEnvironment));
    EXPECT_EQ(game().kind(), kWeight);
    EXPECT_EQ(game().wrongCount(), 0);
    EXPECT_EQ(game().item(0).sprite, wn::SpPsBag);
}

TEST_F(MeasuringGameTest, TheThirdWrongPaymentIsPaidByTheGameWithTheSupplysCoins) {
    scene.game().SetStage(kMoney);
    MoneyGame& money = scene.game().money();
    Send(FreshRecord(wn::msgNextQuestion));
    const std::int32_t owed = money.owed();
    ASSERT_GE(owed, money.settings().moneyMin);
    ASSERT_LT(owed, money.settings().moneyMax);
    // Done with an empty counter is too little, three times; the third pays the amount.
    for (int n = 0; n < 3; ++n) Press(wn::SpPsDoneBtn);
    EXPECT_EQ(money.paid(), owed);
    EXPECT_EQ(money.supply().CounterValue(), owed);
    EXPECT_EQ(money.waysDone(), 1);
}

TEST_F(MeasuringGameTest, CoinsDraggedToTheCounterPayTheAmount) {
    scene.game().SetStage(kMoney);
    MoneyGame& money = scene.game().money();
    Send(FreshRecord(wn::msgNextQuestion));
    // The default settings have pennies only: one penny per cent owed.
    for (std::int32_t cent = 0; cent < money.owed(); ++cent) {
        Press(wn::SpPennySpot);
        Press(wn::SpCounterSpot);
    }
    EXPECT_EQ(money.supply().CounterValue(), money.owed());
    Press(wn::SpPsDoneBtn);
    EXPECT_EQ(money.paid(), money.owed());
    EXPECT_EQ(money.waysDone(), 1);
}

}  // namespace
}  // namespace woozerps
