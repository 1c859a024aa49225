/*
 * Supplies a game's problems from one of two sources and drives the chooser over the same state.
 * Start selects content mode, where the problem client link answers; SetList selects list mode,
 * where a row index into a dictionary table does. Picking, settings lookup and the chooser share
 * listIndex_ and currentItem_, so a chooser step in list mode also changes what NextProblem and
 * GetSetting return. Links are looked up at each use, and a null one gives 0 or skips the step.
 */
#include "framework/scene/problem_source.h"

#include <cstdio>

#include "framework/scene/framework_links.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/scene_client.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/key_codes.h"
#include "vellum/ferrule/ferrule.h"


namespace {

const NameAtom kTxtDataChooser = KoNameGet("txtDataChooser");
const NameAtom kTxtVersion = KoNameGet("txtVersion");

// How long the chooser's "loading" line stays.
constexpr std::int32_t kLoadingShownMs = 5000;

}  // namespace

ProblemSource::ProblemSource() {
    ResetChooser();
}

// Keeps the mode, listCount_ and the chooser's level and round, so in content mode a level chosen
// earlier still applies in NextProblem. The index of -1 names no row: list mode needs SetList
// again before rows are read.
void ProblemSource::ResetChooser() {
    chooserOpen_ = false;
    listName_ = 0;
    chooserSprite_ = kTxtDataChooser;
    listIndex_ = -1;
    currentItem_ = 0;
}

void ProblemSource::Start() {
    contentDriven_ = true;
    if (ScoreClientLink* score = Links().scoreClient) score->StartScoring();
    currentItem_ = 0;
    listIndex_ = 0;
    listCount_ = 0;
}

void ProblemSource::RestartScoring() {
    if (ScoreClientLink* score = Links().scoreClient) score->StartScoring();
}

void ProblemSource::SetList(NameAtom dictionary) {
    contentDriven_ = false;
    listName_ = dictionary;
    listCount_ = GlobalSceneClient.GetTableRowCount(dictionary, true);
    // Clearing the item lets NextProblem draw a random row, while index 0 makes CurrentListItem
    // begin at the first.
    currentItem_ = 0;
    listIndex_ = 0;
}

NameAtom ProblemSource::RowName(std::int32_t row) const {
    return GlobalSceneClient.GetTableName(listName_, hostkey::NAME, row, false);
}

NameAtom ProblemSource::CurrentListItem() {
    if (contentDriven_) return 0;
    // Storing the entry also pins it: NextProblem then returns it instead of drawing at random.
    currentItem_ = RowName(listIndex_);
    return currentItem_;
}

void ProblemSource::AdvanceListIndex() {
    if (contentDriven_) return;
    // Moves only the index; currentItem_ keeps the old entry until CurrentListItem reads the new
    // row. With 3 rows the index runs 0, 1, 2, 0.
    ++listIndex_;
    if (listIndex_ >= listCount_) listIndex_ = 0;
}

NameAtom ProblemSource::NextProblem() {
    if (contentDriven_) {
        // -1 lasts until OpenChooser first runs; until then the score client is sent no level or
        // round.
        if (chooserLevel_ != -1) {
            if (ScoreClientLink* score = Links().scoreClient)
                score->SetLevelRound(chooserLevel_, chooserRound_);
        }
        ProblemClientLink* problems = Links().problemClient;
        return problems != nullptr ? problems->GetProblem() : 0;
    }
    if (currentItem_ != 0) return currentItem_;
    // An empty or missing list has no problem to pick.
    if (listCount_ <= 0) return 0;
    // The drawn index is kept with the item so that GetSetting reads the row of the same entry.
    listIndex_ = ModuleRandom() % listCount_;
    currentItem_ = RowName(listIndex_);
    return currentItem_;
}

NameAtom ProblemSource::GetSetting(NameAtom field) {
    if (contentDriven_) return GlobalSceneClient.GetTableName(GetMasterDict(), field, GetMasterIdx(), true);
    return GlobalSceneClient.GetTableName(listName_, field, listIndex_, true);
}

std::int32_t ProblemSource::GetMasterIdx() const {
    ProblemClientLink* problems = Links().problemClient;
    return problems != nullptr ? problems->MasterIndex() : 0;
}

NameAtom ProblemSource::GetMasterDict() const {
    ProblemClientLink* problems = Links().problemClient;
    return problems != nullptr ? problems->MasterDictionary() : 0;
}

void ProblemSource::OpenChooser() {
    GlobalSceneClient.LoadSprite(GlobalSceneClient.GetScenePort(), chooserSprite_, 0);
    GlobalSceneClient.SetTextInScene(kTxtVersion, "UP/DOWN to select, ENTER to load", 0);
    chooserLevel_ = 1;
    chooserRound_ = 1;
    // A step of 0 moves nothing but writes the text, so level and round must be set before it.
    StepChooser(0);
    chooserOpen_ = true;
}

void ProblemSource::OnChooserKey(EDict* msg) {
    if (EDictGetMsg(msg) != hostmsg::kKeyDown) return;
    switch (EDictGetLong(msg, hostkey::KEY)) {
        case kUpKey:
            StepChooser(-1);
            break;
        case kDownKey:
            StepChooser(1);
            break;
        case kEnterKey:
            SelectChooserItem();
            break;
        default:
            break;
    }
}

void ProblemSource::SelectChooserItem() {
    // In content mode NAME is 0, since Start cleared the item and stepping leaves it; the choice
    // reaches the score client through chooserLevel_ and chooserRound_ in NextProblem.
    HostRequest(msgDataSelected).Name(hostkey::NAME, currentItem_).Post(GlobalSceneClient.GetOwnPort(), 0);
    chooserOpen_ = false;
    GlobalSceneClient.SetTextInScene(kTxtVersion, "mmmmmK I'll load that!", 0);
    GlobalSceneClient.SetTextInScene(kTxtVersion, "", kLoadingShownMs);
}

void ProblemSource::StepChooser(std::int32_t direction) {
    if (contentDriven_) {
        ProblemClientLink* problems = Links().problemClient;
        const std::int32_t levels = problems != nullptr ? problems->GetNumLevels() : 0;
        const std::int32_t rounds = problems != nullptr ? problems->GetNumRounds() : 0;
        const std::int32_t steps = direction < 0 ? -direction : direction;
        // One round at a time, so that each overrun carries into the level. With 2 levels of 3
        // rounds, back from level 1, round 1 gives round 3 and level 0, which becomes level 2.
        for (std::int32_t step = 0; step < steps; ++step) {
            if (direction < 0) {
                if (--chooserRound_ < 1) {
                    chooserRound_ = rounds;
                    --chooserLevel_;
                }
            } else if (++chooserRound_ > rounds) {
                chooserRound_ = 1;
                ++chooserLevel_;
            }
            if (chooserLevel_ <= 0) chooserLevel_ = levels;
            if (chooserLevel_ > levels) chooserLevel_ = 1;
        }
        ShowChooser();
        return;
    }
    if (listCount_ <= 0) return;
    listIndex_ += direction;
    // A step past an end lands on the row at the other end, however large it was: in 5 rows, 3 + 4
    // = 7 gives 0.
    if (listIndex_ < 0) listIndex_ = listCount_ - 1;
    if (listIndex_ >= listCount_) listIndex_ = 0;
    currentItem_ = RowName(listIndex_);
    ShowChooser();
}

void ProblemSource::ShowChooser() {
    if (contentDriven_) {
        std::snprintf(chooserText_.data(), chooserText_.size(), "Level: %i, Round: %i",
                      static_cast<int>(chooserLevel_), static_cast<int>(chooserRound_));
    } else {
        // A row without NAME shows as an empty text.
        std::snprintf(chooserText_.data(), chooserText_.size(), "%s\n%i of %i",
                      GlobalSceneClient.NameToText(currentItem_), static_cast<int>(listIndex_),
                      static_cast<int>(listCount_));
    }
    GlobalSceneClient.SetTextInScene(chooserSprite_, chooserText_.data(), 0);
}
