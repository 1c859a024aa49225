#pragma once
// MoneyGame: the second stage of Woozerps. The character asks for an amount; the player drags coins
// from the supply onto the counter and presses the done button. With several ways to pay, the same
// amount is paid again with coins not used before, each accepted way shown in a small bucket. The
// third wrong answer makes the game pay the amount itself. A mastered round leads to the feeding
// arcade, an unmastered one back to the measuring game.
#include <array>
#include <cstdint>

#include "arcade/woozerps/money_logic.h"
#include "wire/edict.h"

namespace woozerps {

class MoneyGame {
  public:
    void Start(NameAtom dictionary, std::int32_t row);
    // True when the message was the money game's.
    bool OnMessage(EDict* msg);

    std::int32_t owed() const { return owed_; }
    std::int32_t paid() const { return paid_; }
    std::int32_t waysDone() const { return ways_.done(); }
    const MoneySettings& settings() const { return settings_; }
    const CoinSupply& supply() const { return supply_; }

  private:
    void OnPress(NameAtom name);
    void OnSoundDone(NameAtom name, NameAtom fx);
    void PickUp(std::int32_t coin);
    void ReturnToSupply(std::int32_t coin);
    void DropOnCounter(std::int32_t coin);
    void Restack();
    void ClearCounter();
    void ShowPaid();
    void Check();
    bool RoundEnd(bool afterCorrect);
    void PayForPlayer();
    // The small coin pictures and the amount of accepted way `w`, once.
    void RecordWay(std::int32_t w);
    // The small buckets emptied and the accepted ways forgotten.
    void ClearWays();
    void NextQuestion();
    void ResetQuestion();
    void ReturnCounterCoins();
    void ShowAmount(NameAtom text, std::int32_t cents);
    std::int32_t CoinOf(NameAtom name) const;
    std::int32_t SpotOf(NameAtom name) const;
    NameAtom CoinSound(std::int32_t coin, NameAtom coinClip, NameAtom dollarClip) const;

    CoinSupply supply_;
    std::array<NameAtom, kMaxCoins> coinInstances_{};
    std::array<std::array<NameAtom, kMaxCoins>, kMaxWays> wayInstances_{};
    std::array<std::int32_t, kMaxWays> wayCoinCount_{};
    std::array<bool, kMaxWays> wayShown_{};
    std::array<NameAtom, kMaxWays> bucketTexts_{};
    std::int32_t dragged_ = -1;
    std::int32_t owed_ = 0;
    std::int32_t paid_ = 0;
    WaysPaid ways_;
    bool introPending_ = false;
    std::int32_t wrongCount_ = 0;
    std::int32_t drops_ = 0;
    MoneySettings settings_;
    bool questionActive_ = false;
    // The texts the host shows until they are set again.
    std::array<char, 24> oweText_{};
    std::array<char, 24> paidText_{};
    std::array<std::array<char, 24>, kMaxWays> wayTexts_{};
};

}  // namespace woozerps
