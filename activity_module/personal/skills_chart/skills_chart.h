#pragma once
// SkillsChartActivity: the host scene "SkillsChart" that the toolbar's progress button opens. For one
// activity at a time it shows a row of marks per level (mastered rounds, then the first unmastered round
// that was tried), each level's average percentage and description, and the student's name. Sprites of
// the activities switch it to another activity; it prints; its Back button leads to a new arcade hub. A
// developer grid (the K key) jumps to a level and round through the navigation port.
//
// Progress comes from the content manager through 30049 queries. At most one chart exists; it gets its
// scene's messages and the keys through PM_SkillsChart, and deletes itself when its scene has ended.
#include <cstdint>
#include <memory>

#include "framework/scene_client/older_scene_client.h"
#include "wire/edict.h"

class SkillsChartActivity {
  public:
    // The chart shows descriptions and percentages for five levels; later levels are not drawn.
    static constexpr std::int32_t kShownLevels = 5;
    static constexpr std::int32_t kMasteredPercentage = 85;

    // Asks for its scene, reads SK_DATA, attaches PM_SkillsChart and becomes the chart that exists.
    SkillsChartActivity(NameAtom contentPort, std::uint32_t contentHandle);
    ~SkillsChartActivity();
    SkillsChartActivity(const SkillsChartActivity&) = delete;
    SkillsChartActivity& operator=(const SkillsChartActivity&) = delete;

    // True when the chart has ended and must be deleted once the handler has returned.
    bool OnMessage(EDict* msg);
    // Draws the chart of an activity of SK_DATA's table; an activity that the table does not name
    // leaves the chart as it is.
    void ShowActivity(NameAtom activity);
    // Unloads the marks of the activity shown.
    void ClearMarks();

    NameAtom currentActivity() const { return currentActivity_; }
    NameAtom scenePort() const { return scenePort_; }
    bool printing() const { return printing_ != 0; }

  private:
    std::int32_t NumLevels(NameAtom activity);
    std::int32_t NumRounds(NameAtom activity, std::int32_t level);
    void DrawLevel(std::int32_t level);
    void OnStart();
    void OnClick(const EDict* msg);
    void OnRollOver(const EDict* msg);
    void Jump(const EDict* msg);
    void SetToolbarInteractive();
    void SetButtonsVisible(bool visible);

    std::unique_ptr<older::SceneClient> client_;
    std::uint32_t contentHandle_ = 0;
    NameAtom backButton_ = 0;
    NameAtom printButton_ = 0;
    NameAtom currentActivity_ = 0;
    NameAtom scenePort_ = 0;
    NameAtom contentPort_ = 0;
    NameAtom currentActivitySprite_ = 0;
    NameAtom masteredSprite_ = 0;
    NameAtom notMasteredSprite_ = 0;
    std::int32_t startX_ = 0;
    std::int32_t startY_ = 0;
    std::int32_t offsetX_ = 0;
    std::int32_t offsetY_ = 0;
    std::uint8_t printing_ = 0;
    // The activity whose marks are on show, and its levels then (marks to clear).
    NameAtom shownActivity_ = 0;
};

// The developer grid's jump target: level ROW + 1 and round COLUMN + 1 of the click, each kept within
// 1 and the activity's levels (the chart's five at most) or the level's rounds; 0 when there are none.
std::int32_t ChartGridValue(std::int32_t cell, std::int32_t count);

// The chart that exists, or null.
SkillsChartActivity* SkillsChartInstance();
// Makes the chart unless one exists (the framework's skills-chart link).
void OpenSkillsChart(NameAtom contentPort, std::uint32_t contentHandle);
// Whether the developer grid is on (the K key switches it).
bool SkillsChartDebugGrid();
void SetSkillsChartDebugGrid(bool on);

// Registers the chart as the framework's skills-chart link.
void RegisterSkillsChart();

extern "C" {
// Hands the message to the chart that exists; deletes the chart after the call when it has ended.
[[gnu::visibility("default")]] bool PM_SkillsChart(EDict* msg);
}
