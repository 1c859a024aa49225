#pragma once
// Doubles of the toolbar and the score client for the personal space's tests: the key count and the
// student's values, kept as the student's records keep them.
#include <cstdint>
#include <map>
#include <utility>

#include "framework/scene/framework_links.h"
#include "vellum/ferrule/ferrule.h"

// The toolbar's key count, as the student's record keeps it.
class KeyCountToolbar final : public ToolbarLink {
  public:
    std::int32_t keys = 0;
    bool IsShown() const override { return true; }
    NameAtom LevelButton() const override { return KoNameGet("SpUsLevel0"); }
    NameAtom DialogSound() const override { return 0; }
    void HideLevelDialog() override {}
    void OnSpriteEvent(NameAtom) override {}
    std::int32_t GetKeyCount() override { return keys; }
    void SetKeyCount(std::int32_t count) override { keys = count; }
    void GoToLost() override {}
    void UpdateLevelSprite() override {}
};

// The student's values kept across games, per key and record.
class StudentValues final : public ScoreClientLink {
  public:
    std::map<std::pair<NameAtom, NameAtom>, std::int32_t> longs;
    std::map<std::pair<NameAtom, NameAtom>, NameAtom> names;
    void ReleaseCurrentProblem() override {}
    void StartScoring() override {}
    void StopScoring() override {}
    NameAtom CurrentHelpDictionary() override { return 0; }
    std::int32_t GetLevel() override { return 0; }
    void SetLevelRound(std::int32_t, std::int32_t) override {}
    bool IsLevelMastered() override { return false; }
    bool AreAllLevelsMastered(NameAtom) override { return false; }
    bool AreAllGamesMastered() override { return false; }
    std::int32_t GetRecordLong(NameAtom key, NameAtom record) override { return longs[{key, record}]; }
    void SetRecordLong(NameAtom key, std::int32_t value, NameAtom record) override { longs[{key, record}] = value; }
    void SetRecordName(NameAtom key, NameAtom value, NameAtom record) override { names[{key, record}] = value; }
    NameAtom GetRecordName(NameAtom key, NameAtom record) override { return names[{key, record}]; }
};
