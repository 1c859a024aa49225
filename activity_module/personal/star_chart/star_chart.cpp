/*
 * Draws the certificate from the content manager's answers and then reacts to the messages passed
 * to OnMessage. The constructor asks for the scene and reads the layout; drawing waits for the
 * start message, when OnStart fills the scene and DrawStars asks about each activity level by
 * level. After that, clicks, second ticks and finished cues drive the page. Two fields tie the
 * handlers together: printing_ shuts out clicks from the print request until the host reports it
 * done, and idleTicks_ counts the seconds since the last click that was let through.
 */
#include "personal/star_chart/star_chart.h"

#include <algorithm>

#include "framework/scene/module_state.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/toolbar_names.h"
#include "host/host_request.h"
#include "learning/learning_keys.h"
#include "learning/score_client.h"
#include "personal/hub/content_query.h"
#include "personal/hub/personal_activity.h"
#include "personal/hub/personal_names.h"
#include "personal/hub/personal_space_hub.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/nav_port_keys.h"
#include "wire/ports/port_keys.h"

namespace {
namespace hk = hostkey;

const NameAtom SCH_DATA = KoNameGet("SCH_DATA");
// Bound as references, so the shared atoms are not read while this file's statics are being set up
// and the order in which files initialise does not matter.
const NameAtom& StarChart = personal_names::StarChart;
const NameAtom& BackButton = personal_names::BackButton;
const NameAtom& PrintButton = personal_names::PrintButton;
const NameAtom StarSprite = KoNameGet("StarSprite");
const NameAtom DateTextSprite = KoNameGet("DateTextSprite");
const NameAtom& StartX = personal_names::StartX;
const NameAtom& StartY = personal_names::StartY;
const NameAtom& OffsetX = personal_names::OffsetX;
const NameAtom& OffsetY = personal_names::OffsetY;
const NameAtom TextOffsetX = KoNameGet("TextOffsetX");
const NameAtom TextOffsetY = KoNameGet("TextOffsetY");
const NameAtom& ACTIVITY = navkey::ACTIVITY;
const NameAtom& LEVEL = navkey::LEVEL;
const NameAtom& HANDLE = portkey::HANDLE;
const NameAtom& LEVEL_MASTERED = learnkey::LEVEL_MASTERED;
const NameAtom& DATE_LEVEL_MASTERED = learnkey::DATE_LEVEL_MASTERED;

const NameAtom SpSKUserNameTextSprite = KoNameGet("SpSKUserNameTextSprite");
const NameAtom SndStarChartDialog = KoNameGet("SndStarChartDialog");
const NameAtom& SpUsGoBack = toolbar_names::SpUsGoBack;
const NameAtom& Intro = names::Intro;
const NameAtom& Idle = names::Idle;
const NameAtom& MasterGame = toolbar_names::MasterGame;
const NameAtom MasterLevels = KoNameGet("MasterLevels");
const NameAtom& hilite = names::hilite;
const NameAtom& up = hostkey::up;
const NameAtom& highlight = personal_names::highlight;

constexpr std::int32_t kStarDepth = 51;
constexpr std::int32_t kDateDepth = 50;
// In ticks of the seconds timer: prompts come at 20, 40 and 60, then none until a click restarts
// the count.
constexpr std::int32_t kIdlePromptEvery = 20;
constexpr std::int32_t kIdlePromptsUntil = 60;
// The date buffer's size as the host is told it: one less than the buffer.
constexpr std::int32_t kDateRequestSize = StarChartActivity::kDateSize - 1;

// Kept outside the class because each visit makes a new chart; the introduction is spoken on the
// first one only.
bool firstVisit = true;

std::unique_ptr<PersonalActivity> MakeStarChart() {
    // The port and handle are read when the hub makes the chart, not when the maker is registered.
    return std::make_unique<StarChartActivity>(TheModule.contentPort, TheModule.contentHandle);
}

}  // namespace

bool AllLevelsMastered(std::int32_t levels, std::int32_t masteredLevels) {
    // Without the first test, an activity with no levels would count as mastered, since 0 equals
    // 0.
    return levels > 0 && masteredLevels == levels;
}

StarChartActivity::StarChartActivity(NameAtom contentPort, std::uint32_t contentHandle)
    : client_(std::make_unique<older::SceneClient>()),
      contentHandle_(contentHandle),
      contentPort_(contentPort) {
    client_->LoadScene(StarChart, older::SceneClient::kSendNow);
    // The sprite names come from the project's data, so OnClick compares against these fields and
    // not against fixed names.
    backButton_ = client_->GetDictName(SCH_DATA, BackButton, 1);
    printButton_ = client_->GetDictName(SCH_DATA, PrintButton, 1);
    starSprite_ = client_->GetDictName(SCH_DATA, StarSprite, 1);
    dateTextSprite_ = client_->GetDictName(SCH_DATA, DateTextSprite, 1);
    startX_ = client_->GetDictInt(SCH_DATA, StartX, 1);
    startY_ = client_->GetDictInt(SCH_DATA, StartY, 1);
    offsetX_ = client_->GetDictInt(SCH_DATA, OffsetX, 1);
    offsetY_ = client_->GetDictInt(SCH_DATA, OffsetY, 1);
    textOffsetX_ = client_->GetDictInt(SCH_DATA, TextOffsetX, 1);
    textOffsetY_ = client_->GetDictInt(SCH_DATA, TextOffsetY, 1);
}

std::int32_t StarChartActivity::NumLevels(NameAtom activity) {
    return ContentQuery(contentPort_, contentHandle_, activity).Levels();
}

// Adds sprites and removes none, so a second call on the same scene lays another set over the
// first.
std::int32_t StarChartActivity::DrawStars() {
    std::int32_t masteredActivities = 0;
    // Each table row becomes one column on the page. A negative count is treated as an empty
    // table.
    const std::int32_t columns = std::max(0, client_->GetTableRowCount(SCH_DATA, 1));
    for (std::int32_t column = 0; column < columns; ++column) {
        const NameAtom activity = client_->GetTableName(SCH_DATA, ACTIVITY, column, 1);
        const std::int32_t levels = NumLevels(activity);
        std::int32_t masteredLevels = 0;
        for (std::int32_t level = 1; level <= levels; ++level) {
            if (!ContentQuery(contentPort_, contentHandle_, activity, level).Flag(LEVEL_MASTERED)) continue;
            // An unmastered level leaves its place empty, as positions follow the level and not
            // the stars drawn. With start 90,110 and steps 110 and 60, column 1 level 3 is at
            // 200,230; text offsets of -6 and 30 put its date at 194,260.
            const std::int32_t x = startX_ + offsetX_ * column;
            const std::int32_t y = startY_ + offsetY_ * (level - 1);
            // A fresh name for each copy lets many stars of one sprite stand in the scene
            // together. Nothing refers to a star again, so its name is not kept.
            client_->LoadSpriteAtInScene(starSprite_, KoNameGetUnique(), x, y, kStarDepth,
                                         older::SceneClient::kSendNow);
            const std::int32_t date =
                ContentQuery(contentPort_, contentHandle_, activity, level).Long(DATE_LEVEL_MASTERED);
            // Zeroed, and one byte longer than the host is told, so the text stays terminated even
            // when the date fills it. A date of 20240903 comes back as 9/3/2024.
            char text[kDateSize] = {};
            client_->FormatDate(date, text, kDateRequestSize);
            const NameAtom dateSprite = KoNameGetUnique();
            client_->LoadSpriteAtInScene(dateTextSprite_, dateSprite, x + textOffsetX_, y + textOffsetY_,
                                         kDateDepth, older::SceneClient::kSendNow);
            // The text goes to the copy by name, so the copy has to be loaded first.
            client_->SetTextInScene(dateSprite, text, 0);
            ++masteredLevels;
        }
        if (AllLevelsMastered(levels, masteredLevels)) ++masteredActivities;
    }
    // Compared with all columns, including activities without levels: 5 of 5 gives MasterGame,
    // while 3 of 5 gives MasterLevels even if the other two have no levels.
    if (masteredActivities > 0) {
        client_->PlayFxInScene(0, SndStarChartDialog,
                               masteredActivities == columns ? MasterGame : MasterLevels);
    }
    return masteredActivities;
}

// Returns false for every message, whether it acted on it or not.
bool StarChartActivity::OnMessage(EDict* msg) {
    if (msg == nullptr) return false;
    switch (EDictGetMsg(msg)) {
        case hostmsg::kRollOver:
            if (EDictGetName(msg, hk::CNAME) == hk::CURSOR && EDictGetName(msg, hk::NAME) == SpUsGoBack) {
                // Any action other than BEGIN counts as the cursor leaving.
                const bool entering = EDictGetName(msg, hk::ACTION) == hk::BEGIN;
                client_->PlayFxInScene(0, SpUsGoBack, entering ? hilite : up);
            }
            break;
        case hostmsg::kStart:
            OnStart();
            break;
        case hostmsg::kFinished:
            // Ends the highlight that OnIdleSecond put on the print button; other cues finishing
            // leave the button alone.
            if (EDictGetName(msg, hk::NAME) == SndStarChartDialog && EDictGetName(msg, hk::FX) == Idle)
                client_->PlayFxInScene(0, printButton_, up);
            break;
        case hostmsg::kClick:
            // A click during printing is dropped whole: even Back does nothing, and the idle count
            // is not restarted.
            if (printing_ == 0) OnClick(msg);
            break;
        case hostmsg::kTick:
            OnIdleSecond();
            break;
        case hostmsg::kPrintDone:
            // Undoes each step of the print branch in OnClick, so a change to one needs its match
            // in the other.
            printing_ = 0;
            client_->SetCursor(client_->GetScenePort(), hk::CURSORARROW, 0);
            client_->SetVisibleInScene(printButton_, true, 0);
            if (PersonalSpaceHub* hub = CurrentHub()) hub->SetToolbarVisible(client_->GetScenePort(), true);
            break;
        default:
            break;
    }
    return false;
}

void StarChartActivity::OnStart() {
    if (PersonalSpaceHub* hub = CurrentHub()) hub->ShowToolbar(client_->GetScenePort());
    client_->SetTextInScene(SpSKUserNameTextSprite, GlobalScoreClient.GetUserName(), 0);
    // The speech sound is there before the stars: their praise plays on it.
    client_->LoadSpriteInactiveInScene(SndStarChartDialog, 0);
    DrawStars();
    if (firstVisit) {
        firstVisit = false;
        client_->PlayFxInScene(0, SndStarChartDialog, Intro);
    }
    // Played last, once the name, stars and dates have been put in.
    client_->PlayScene(0);
}

void StarChartActivity::OnClick(const EDict* msg) {
    // Reset before the sprite is looked at, so a click on nothing in particular also shows that
    // someone is there.
    idleTicks_ = 0;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    if (sprite == 0) return;
    if (sprite == backButton_) {
        // Only marks the chart as finished. It is still inside its own message handler here, so
        // deleting it is left to its owner.
        done_ = 1;
        client_->UnloadScene(StarChart, 0);
        client_->LoadScene(scene_names::PersonalSpace, older::SceneClient::kSendNow);
    } else if (sprite == printButton_) {
        // Set before the request goes out and cleared only by kPrintDone. The button and toolbar
        // are hidden first, so they are gone by the time the page is printed.
        printing_ = 1;
        client_->SetCursor(client_->GetScenePort(), hk::CURSORWAIT, 0);
        client_->SetVisibleInScene(printButton_, false, 0);
        if (PersonalSpaceHub* hub = CurrentHub()) hub->SetToolbarVisible(client_->GetScenePort(), false);
        client_->PrintInScene(true);
    }
}

void StarChartActivity::OnIdleSecond() {
    ++idleTicks_;
    if (IsIdlePrompt(idleTicks_, kIdlePromptEvery, kIdlePromptsUntil)) {
        client_->PlayFxInScene(0, SndStarChartDialog, Idle);
        client_->PlayFxInScene(0, printButton_, highlight);
    }
}

void RegisterStarChart() {
    RegisterPersonalActivity(StarChart, &MakeStarChart);
}
