#pragma once
// MeasuringGame: the first stage of Woozerps. In each of three environments (length, weight,
// temperature) three items stand above three buckets; the player carries them to the measuring tool,
// back to their bucket, and the one that answers the bag text's question into the basket, then presses
// the done button. A right answer is checked with the content manager and leads to the next
// environment; after the third the money game starts.
#include <array>
#include <cstdint>

#include "arcade/woozerps/measure_question.h"
#include "wire/edict.h"

namespace woozerps {

class MeasuringGame {
  public:
    struct Bucket {
        NameAtom instance = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    struct Item {
        NameAtom sprite = 0;
        NameAtom instance = 0;
        std::int32_t homeX = 0;
        std::int32_t homeY = 0;
        std::int32_t frame = 0;
        std::int32_t value = -1;
        bool measured = false;
    };

    // Reads the problem row's settings and starts the length environment.
    void Start(NameAtom dictionary, std::int32_t row);
    void StartEnvironment(std::int32_t kind);
    void NewQuestion();
    // True when the message was the measuring game's.
    bool OnMessage(EDict* msg);

    std::int32_t kind() const { return kind_; }
    const MeasureSettings& settings() const { return settings_; }
    const MeasureQuestion& question() const { return question_; }
    const Item& item(int i) const { return items_[static_cast<std::size_t>(i)]; }
    std::int32_t carried() const { return carried_; }
    std::int32_t inBasket() const { return inBasket_; }
    std::int32_t onTool() const { return onTool_; }
    std::int32_t wrongCount() const { return wrongCount_; }
    NameAtom instruction() const { return instruction_; }

  private:
    void GiveInstruction();
    void EndIntro(bool stopSound);
    void OnPress(NameAtom name);
    void TakeItem(std::int32_t i);
    void ReturnHome(std::int32_t c);
    void DropInBasket(std::int32_t c);
    void DropOnTool(std::int32_t c);
    void PutOnTool(std::int32_t i);
    void TakeOffTool(std::int32_t i);
    void PutInBasket(std::int32_t i);
    void OnDone();
    void WrongAnswer(std::int32_t i);
    void OnTimeOut(NameAtom name, std::int32_t seconds);
    void PlaySound(const std::array<NameAtom, 3>& byKind);
    std::int32_t ItemOf(NameAtom name) const;
    bool IsIdleReminder(NameAtom name) const;

    std::int32_t kind_ = 0;
    std::array<Bucket, kItems> buckets_{};
    std::array<Item, kItems> items_{};
    NameAtom tool_ = 0;
    NameAtom toolHilite_ = 0;
    NameAtom readout_ = 0;
    std::int32_t carried_ = -1;
    NameAtom instruction_ = 0;
    bool introPending_ = false;
    std::int32_t correctCount_ = 0;
    std::int32_t onTool_ = -1;
    std::int32_t inBasket_ = -1;
    bool answerCorrect_ = false;
    std::int32_t wrongCount_ = 0;
    MeasureSettings settings_;
    NameAtom measureFx_ = 0;
    MeasureQuestion question_;
    static BetweenSide betweenSide_;
};

}  // namespace woozerps
