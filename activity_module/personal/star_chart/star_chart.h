#pragma once
// StarChartActivity: the host scene "StarChart", the student's certificate. One column per activity of
// SCH_DATA's table, one star per mastered level of that activity with the date it was mastered under
// it; a speech cue praises whole activities mastered. It prints, and its Back button returns to the
// personal-space hub, which made it and forwards its messages while it runs.
#include <cstdint>
#include <memory>

#include "framework/scene_client/older_scene_client.h"
#include "personal/hub/personal_activity.h"
#include "wire/edict.h"

class StarChartActivity final : public PersonalActivity {
  public:
    // The text buffer of one date; the host writes at most this many characters.
    static constexpr std::int32_t kDateSize = 80;

    // Asks for its scene and reads SCH_DATA.
    StarChartActivity(NameAtom contentPort, std::uint32_t contentHandle);

    bool OnMessage(EDict* msg) override;
    bool Done() const override { return done_ != 0; }

    // Loads a star and its date for every mastered level; says MasterGame or MasterLevels when whole
    // activities are mastered. Returns the number of activities mastered.
    std::int32_t DrawStars();

    bool printing() const { return printing_ != 0; }
    std::int32_t idleTicks() const { return idleTicks_; }

  private:
    std::int32_t NumLevels(NameAtom activity);
    void OnStart();
    void OnClick(const EDict* msg);
    void OnIdleSecond();

    std::unique_ptr<older::SceneClient> client_;
    std::uint32_t contentHandle_ = 0;
    NameAtom contentPort_ = 0;
    NameAtom backButton_ = 0;
    NameAtom printButton_ = 0;
    NameAtom starSprite_ = 0;
    NameAtom dateTextSprite_ = 0;
    std::int32_t startX_ = 0;
    std::int32_t startY_ = 0;
    std::int32_t offsetX_ = 0;
    std::int32_t offsetY_ = 0;
    std::int32_t textOffsetX_ = 0;
    std::int32_t textOffsetY_ = 0;
    std::int32_t idleTicks_ = 0;
    std::uint8_t done_ = 0;
    std::uint8_t printing_ = 0;
};

// Whether an activity counts as mastered: it has levels and every one of them is mastered.
bool AllLevelsMastered(std::int32_t levels, std::int32_t masteredLevels);

// Registers the star chart's maker with the personal-space hub.
void RegisterStarChart();
