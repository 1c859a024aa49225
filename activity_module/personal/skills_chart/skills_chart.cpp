/*
 * Shows a student's progress through one activity at a time and lets clicks switch activity,
 * print, leave or jump. OpenSkillsChart makes the single chart, whose constructor loads the scene,
 * reads its layout and attaches PM_SkillsChart to the scene and keyboard ports. Messages then pass
 * from PM_SkillsChart to OnMessage and on to the handlers; the start message draws the first
 * activity. Drawing queries the content port for each level and round and stores no results, so
 * clearing asks for the counts again. Leaving only unloads the scene, and the chart object lives
 * on until the end message.
 */
#include "personal/skills_chart/skills_chart.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <utility>

#include "framework/scene/framework_links.h"
#include "framework/scene_client/scene_client.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/main_scene.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/toolbar.h"
#include "framework/ui/toolbar_names.h"
#include "host/host_request.h"
#include "learning/learning_keys.h"
#include "learning/score_client.h"
#include "personal/hub/content_query.h"
#include "personal/hub/personal_names.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/nav_port_keys.h"
#include "wire/ports/port_keys.h"

namespace {
namespace hk = hostkey;

const NameAtom SK_DATA = KoNameGet("SK_DATA");
const NameAtom SkillsChart = KoNameGet("SkillsChart");
const NameAtom& BackButton = personal_names::BackButton;
const NameAtom& PrintButton = personal_names::PrintButton;
const NameAtom& SCENEPORT = personal_names::SCENEPORT;
const NameAtom MasteredSprite = KoNameGet("MasteredSprite");
const NameAtom NotMasteredSprite = KoNameGet("NotMasteredSprite");
const NameAtom& StartX = personal_names::StartX;
const NameAtom& StartY = personal_names::StartY;
const NameAtom& OffsetX = personal_names::OffsetX;
const NameAtom& OffsetY = personal_names::OffsetY;
const NameAtom& ACTIVITY = navkey::ACTIVITY;
const NameAtom& SPRITE = names::SPRITE;
const NameAtom& TEXT = hostkey::TEXT;
const NameAtom& LEVEL = navkey::LEVEL;
const NameAtom& ROUND = navkey::ROUND;
const NameAtom& HANDLE = portkey::HANDLE;
const NameAtom& ROW = hostkey::ROW;
const NameAtom& PERCENTAGE = learnkey::PERCENTAGE;
const NameAtom& ROUND_MASTERED = learnkey::ROUND_MASTERED;
const NameAtom& ComNavPort = navkey::ComNavPort;

const NameAtom SpUserNameTextSprite = KoNameGet("SpUserNameTextSprite");
const NameAtom SndSkillsChartDialog = KoNameGet("SndSkillsChartDialog");
const NameAtom DebugGridSprite = KoNameGet("DebugGridSprite");
const NameAtom& SpUsGoBack = toolbar_names::SpUsGoBack;
const NameAtom active = KoNameGet("active");
const NameAtom inactive = KoNameGet("inactive");
const NameAtom& highlight = personal_names::highlight;
const NameAtom& hilite = names::hilite;
const NameAtom& up = hostkey::up;

// Indexed by level - 1, as is kLevelMasteries. Both hold kShownLevels entries, so a level must be
// limited to that number before it is used here.
const std::array<NameAtom, SkillsChartActivity::kShownLevels> kLevelDescriptions = {
    KoNameGet("SpLevel1Desc"), KoNameGet("SpLevel2Desc"), KoNameGet("SpLevel3Desc"),
    KoNameGet("SpLevel4Desc"), KoNameGet("SpLevel5Desc")};
const std::array<NameAtom, SkillsChartActivity::kShownLevels> kLevelMasteries = {
    KoNameGet("SpLevel1Mastery"), KoNameGet("SpLevel2Mastery"), KoNameGet("SpLevel3Mastery"),
    KoNameGet("SpLevel4Mastery"), KoNameGet("SpLevel5Mastery")};

constexpr std::int32_t kKeyK = 75;
// A description of a level is one line of the list; longer texts are cut.
constexpr std::size_t kDescriptionSize = 256;

// ownedChart owns the chart, while instance only points to it and is set by the constructor and
// cleared by the destructor. During construction instance is already set but ownedChart is still
// null, so PM_SkillsChart drops a message that arrives then.
std::unique_ptr<SkillsChartActivity> ownedChart;
SkillsChartActivity* instance = nullptr;
// This flag and firstVisit live outside the chart, so they keep their values when one chart is
// deleted and another is made.
bool debugGrid = false;
bool firstVisit = true;

// The mark of one round: "sp" with the level and the round.
NameAtom MarkName(std::int32_t level, std::int32_t round) {
    // Level 2, round 3 gives sp23. Levels shown have one digit, so sp112 can only be level 1,
    // round 12. ClearMarks builds the same names again to find the marks, so both must use this
    // function.
    char text[32];
    std::snprintf(text, sizeof text, "sp%d%d", static_cast<int>(level), static_cast<int>(round));
    return KoNameGet(text);
}

class SkillsChartLinkImpl final : public SkillsChartLink {
  public:
    bool Exists() const override { return instance != nullptr; }
    void Create(NameAtom contentPort, std::uint32_t contentHandle) override {
        OpenSkillsChart(contentPort, contentHandle);
    }
};
// Has static lifetime because RegisterSkillsChart hands out its address.
SkillsChartLinkImpl chartLink;

}  // namespace

// With a count of 3, cells -1 and 0 give 1, cell 2 gives 3 and cell 7 gives 3. The upper limit is
// tested before 1 is added, so a very large cell cannot overflow.
std::int32_t ChartGridValue(std::int32_t cell, std::int32_t count) {
    if (count <= 0) return 0;
    if (cell < 0) return 1;
    return cell >= count ? count : cell + 1;
}

// The scene is requested first, then its data is read, and only then are the ports attached, since
// the scene port's name comes from that data.
SkillsChartActivity::SkillsChartActivity(NameAtom contentPort, std::uint32_t contentHandle)
    : client_(std::make_unique<older::SceneClient>()),
      contentHandle_(contentHandle),
      contentPort_(contentPort) {
    client_->LoadScene(SkillsChart, older::SceneClient::kSendNow);
    backButton_ = client_->GetDictName(SK_DATA, BackButton, 1);
    printButton_ = client_->GetDictName(SK_DATA, PrintButton, 1);
    scenePort_ = client_->GetDictName(SK_DATA, SCENEPORT, 1);
    masteredSprite_ = client_->GetDictName(SK_DATA, MasteredSprite, 1);
    notMasteredSprite_ = client_->GetDictName(SK_DATA, NotMasteredSprite, 1);
    startX_ = client_->GetDictInt(SK_DATA, StartX, 1);
    startY_ = client_->GetDictInt(SK_DATA, StartY, 1);
    offsetX_ = client_->GetDictInt(SK_DATA, OffsetX, 1);
    offsetY_ = client_->GetDictInt(SK_DATA, OffsetY, 1);
    if (scenePort_ != 0) VlPortAttach(scenePort_, &PM_SkillsChart);
    VlPortAttach(hk::KeyboardPort, &PM_SkillsChart);
    instance = this;
    // The table's first activity is the one OnStart draws.
    currentActivity_ = client_->GetTableName(SK_DATA, ACTIVITY, 0, 1);
}

// Detaches what the constructor attached, under the same test for a scene port of 0, so that no
// port keeps calling the handler for this chart.
SkillsChartActivity::~SkillsChartActivity() {
    if (scenePort_ != 0) VlPortDetach(scenePort_, &PM_SkillsChart);
    VlPortDetach(hk::KeyboardPort, &PM_SkillsChart);
    if (instance == this) instance = nullptr;
}

// Each call makes a new query and nothing is cached, so callers keep the result in a local for
// their loops.
std::int32_t SkillsChartActivity::NumLevels(NameAtom activity) {
    return ContentQuery(contentPort_, contentHandle_, activity).Levels();
}

std::int32_t SkillsChartActivity::NumRounds(NameAtom activity, std::int32_t level) {
    return ContentQuery(contentPort_, contentHandle_, activity, level).Rounds();
}

// Works from the level and round counts of shownActivity_, not from a list of loaded marks. It
// goes through every round, including those after the point where DrawLevel stopped and drew
// nothing.
void SkillsChartActivity::ClearMarks() {
    if (shownActivity_ == 0) return;
    const std::int32_t levels = std::min(NumLevels(shownActivity_), kShownLevels);
    for (std::int32_t level = 1; level <= levels; ++level) {
        const std::int32_t rounds = NumRounds(shownActivity_, level);
        for (std::int32_t round = 1; round <= rounds; ++round)
            client_->UnloadSpriteNowInScene(MarkName(level, round), 0);
    }
    shownActivity_ = 0;
}

void SkillsChartActivity::ShowActivity(NameAtom activity) {
    std::int32_t row = 0;
    const std::int32_t rows = client_->GetTableRowCount(SK_DATA, 1);
    while (row < rows && client_->GetTableName(SK_DATA, ACTIVITY, row, 1) != activity) ++row;
    // Tested before anything changes, so an unknown activity leaves marks, texts and highlighted
    // sprite untouched.
    if (activity == 0 || row >= rows) return;
    // Must come before the new marks are loaded: mark names hold only level and round, so two
    // activities share them.
    ClearMarks();
    currentActivity_ = activity;
    const NameAtom sprite = client_->GetTableName(SK_DATA, SPRITE, row, 1);
    const NameAtom descriptions = client_->GetTableName(SK_DATA, TEXT, row, 1);
    // No sprite is highlighted on the first call, when the name is still 0.
    if (currentActivitySprite_ != 0) client_->PlayFxInScene(0, currentActivitySprite_, inactive);
    currentActivitySprite_ = sprite;
    client_->PlayFxInScene(0, sprite, active);

    const std::int32_t levels = std::min(NumLevels(activity), kShownLevels);
    char description[kDescriptionSize];
    for (std::int32_t level = 1; level <= levels; ++level) {
        // Emptied for each level, so that the text of the level before cannot be shown again if
        // the lookup writes nothing. Levels count from 1 but the list from 0.
        description[0] = '\0';
        client_->GetDictListString(SK_DATA, descriptions, description, level - 1, 1, sizeof description);
        client_->SetTextInScene(kLevelDescriptions[static_cast<std::size_t>(level - 1)], description, 0);
    }
    // DrawLevel reads currentActivity_, which is why that is set earlier. shownActivity_ follows
    // once there are marks to clear.
    for (std::int32_t level = 1; level <= levels; ++level) DrawLevel(level);
    shownActivity_ = activity;
}

// Draws marks up to and including the first round not mastered, then writes the average of the
// rounds marked. Percentages of 90, 100 and 40 give two mastered marks and one unmastered, and 230
// / 3 is shown as 76%. Were the third 0, it would get no mark and the average would be 190 / 2, or
// 95%.
void SkillsChartActivity::DrawLevel(std::int32_t level) {
    const std::int32_t rounds = NumRounds(currentActivity_, level);
    std::int32_t sum = 0;
    std::int32_t counted = 0;
    const std::int32_t y = startY_ + offsetY_ * (level - 1);
    for (std::int32_t round = 1; round <= rounds; ++round) {
        const ContentQuery status(contentPort_, contentHandle_, currentActivity_, level, round);
        const std::int32_t percentage = status.Long(PERCENTAGE);
        // Either condition is enough: a round flagged as mastered counts as such even below 85,
        // and its real percentage still goes into the average.
        const bool mastered = status.Flag(ROUND_MASTERED) || percentage >= kMasteredPercentage;
        sum += percentage;
        const std::int32_t x = startX_ + offsetX_ * (round - 1);
        if (mastered) {
            client_->LoadSpriteAtInScene(masteredSprite_, MarkName(level, round), x, y, 0,
                                         older::SceneClient::kSendNow);
            ++counted;
            continue;
        }
        if (percentage > 0) {
            client_->LoadSpriteAtInScene(notMasteredSprite_, MarkName(level, round), x, y, 0,
                                         older::SceneClient::kSendNow);
            ++counted;
        }
        // Reached only for a round that is not mastered; later rounds are neither queried nor
        // drawn.
        break;
    }
    char text[16];
    // A level with no marked rounds shows 0% instead of dividing by zero. Integer division drops
    // the fraction.
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(counted > 0 ? sum / counted : 0));
    client_->SetTextInScene(kLevelMasteries[static_cast<std::size_t>(level - 1)], text, 0);
}

// Only the end message answers true, which makes PM_SkillsChart delete the chart. Clicks are
// dropped while printing, until the print-done message restores the cursor and buttons.
bool SkillsChartActivity::OnMessage(EDict* msg) {
    if (msg == nullptr) return false;
    switch (EDictGetMsg(msg)) {
        case hostmsg::kKeyDown:
            if (EDictGetLong(msg, hk::KEY) == kKeyK) debugGrid = !debugGrid;
            return false;
        case hostmsg::kRollOver:
            OnRollOver(msg);
            return false;
        case hostmsg::kStart:
            OnStart();
            return false;
        case hostmsg::kClick:
            if (printing_ == 0) OnClick(msg);
            return false;
        case hostmsg::kEnd:
            return true;
        case hostmsg::kPrintDone:
            printing_ = 0;
            client_->SetCursor(client_->GetScenePort(), hk::CURSORARROW, 0);
            SetButtonsVisible(true);
            return false;
        default:
            return false;
    }
}

// The Back button has its own pair of effects. The sprite of the current activity is left out,
// since a rollover would otherwise replace its active look with highlight or inactive.
void SkillsChartActivity::OnRollOver(const EDict* msg) {
    if (EDictGetName(msg, hk::CNAME) != hk::CURSOR) return;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    const bool entering = EDictGetName(msg, hk::ACTION) == hk::BEGIN;
    if (sprite == SpUsGoBack) {
        client_->PlayFxInScene(0, sprite, entering ? hilite : up);
    } else if (sprite != currentActivitySprite_ && sprite != 0) {
        client_->PlayFxInScene(0, sprite, entering ? highlight : inactive);
    }
}

// Turns off every toolbar button except the one at kGoBackIndex, so the others cannot be clicked
// while the chart is up.
void SkillsChartActivity::SetToolbarInteractive() {
    const auto buttons = TheToolbar.Buttons();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        if (static_cast<int>(i) != Toolbar::kGoBackIndex)
            GlobalSceneClient.SetInteractive(client_->GetScenePort(), buttons[i], false, 0);
    }
}

// The print button belongs to the chart's scene and goes through client_, while the toolbar's
// buttons go through the global client on the same port.
void SkillsChartActivity::SetButtonsVisible(bool visible) {
    client_->SetVisibleInScene(printButton_, visible, 0);
    for (const NameAtom button : TheToolbar.Buttons()) {
        GlobalSceneClient.SetVisible(client_->GetScenePort(), button, visible, 0);
    }
}

// The global client is pointed at this scene's port before the toolbar is initialized, and the
// buttons are limited after that. The scene is played last, once marks and texts are in place.
void SkillsChartActivity::OnStart() {
    GlobalSceneClient.SetScenePort(client_->GetScenePort());
    TheToolbar.Init(true, 0);
    SetToolbarInteractive();
    ShowActivity(currentActivity_);
    client_->SetTextInScene(SpUserNameTextSprite, GlobalScoreClient.GetUserName(), 0);
    // The spoken introduction is loaded for the first chart only; later charts open without it.
    if (firstVisit) {
        firstVisit = false;
        client_->LoadSpriteInScene(SndSkillsChartDialog, 0);
    }
    client_->PlayScene(0);
}

// The fixed buttons and the grid are tested first; any other sprite is looked up in the activity
// table, and one without a row does nothing.
void SkillsChartActivity::OnClick(const EDict* msg) {
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    if (sprite == 0) return;
    if (sprite == backButton_) {
        // This does not delete the chart, whose handler is still running; that waits for the end
        // message.
        client_->UnloadScene(SkillsChart, 0);
        if (TheMainScene) {
            if (auto hub = MakeScene(scene_names::ScUsMain)) TheMainScene->SwitchScene(std::move(hub));
        }
        return;
    }
    if (sprite == printButton_) {
        printing_ = 1;
        client_->SetCursor(client_->GetScenePort(), hk::CURSORWAIT, 0);
        SetButtonsVisible(false);
        client_->PrintInScene(true);
        return;
    }
    if (sprite == DebugGridSprite) {
        // A click on the grid stops here whether the grid is on or off, so it never reaches the
        // table search.
        if (debugGrid) Jump(msg);
        return;
    }
    const std::int32_t rows = client_->GetTableRowCount(SK_DATA, 1);
    for (std::int32_t row = 0; row < rows; ++row) {
        if (client_->GetTableName(SK_DATA, SPRITE, row, 1) != sprite) continue;
        ShowActivity(client_->GetTableName(SK_DATA, ACTIVITY, row, 1));
        return;
    }
}

// The level is settled first because the number of rounds depends on it. With three rounds in
// level 2, a click at row 1, column 4 goes to level 2, round 3.
void SkillsChartActivity::Jump(const EDict* msg) {
    const std::int32_t levels = std::min(NumLevels(currentActivity_), kShownLevels);
    const std::int32_t level = ChartGridValue(EDictGetLong(msg, ROW), levels);
    if (level == 0) return;
    const std::int32_t round =
        ChartGridValue(EDictGetLong(msg, hk::COLUMN), NumRounds(currentActivity_, level));
    if (round == 0) return;
    // The target is sent to the navigation port before the scene is unloaded.
    HostRequest(hostmsg::kSet)
        .Name(ACTIVITY, currentActivity_)
        .Long(LEVEL, level)
        .Long(ROUND, round)
        .Long(HANDLE, static_cast<std::int32_t>(contentHandle_))
        .Send(ComNavPort);
    // The navigation port has switched to the place chosen: the chart's scene goes, and the chart with it.
    client_->UnloadScene(SkillsChart, 0);
}

SkillsChartActivity* SkillsChartInstance() {
    return instance;
}

// The test uses instance, so a second request while a chart exists changes nothing, even if it
// names another port or handle.
void OpenSkillsChart(NameAtom contentPort, std::uint32_t contentHandle) {
    if (instance != nullptr) return;
    ownedChart = std::make_unique<SkillsChartActivity>(contentPort, contentHandle);
}

bool SkillsChartDebugGrid() {
    return debugGrid;
}

void SetSkillsChartDebugGrid(bool on) {
    debugGrid = on;
}

void RegisterSkillsChart() {
    Links().skillsChart = &chartLink;
}

// The chart's address is kept so that, after the call, only the chart that handled the message can
// be deleted. The answer is true even when there is no chart.
bool PM_SkillsChart(EDict* msg) {
    SkillsChartActivity* chart = ownedChart.get();
    if (chart == nullptr) return true;
    // The chart goes only once its handler has returned and said so.
    if (chart->OnMessage(msg) && ownedChart.get() == chart) ownedChart.reset();
    return true;
}
