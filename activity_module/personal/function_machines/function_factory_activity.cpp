/*
 * Runs the function-machine scene: it reads button names, the row count and rule entries from the
 * FF_DATA dictionary, has function_machines::Generate build a set, and puts the resulting texts on
 * the scene's sprites. Host messages come in through OnMessage and branch to handlers that share
 * difficulty_, printing_ and idleTicks_. The constructor only asks for the scene; the first set is
 * made when the start message arrives. A print sets printing_, and OnClick then ignores clicks
 * until the print-done message clears it. Back unloads the scene and sets done_, which Done()
 * reports.
 */
#include "personal/function_machines/function_factory_activity.h"

#include "framework/scene_client/module_random.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"
#include "framework/ui/toolbar_names.h"
#include "personal/hub/personal_names.h"
#include "personal/hub/personal_space_hub.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace hk = hostkey;
namespace fm = function_machines;

namespace {

const NameAtom& FunctionFactory = personal_names::FunctionFactory;
const NameAtom FF_DATA = KoNameGet("FF_DATA");
const NameAtom& BackButton = personal_names::BackButton;
const NameAtom& PrintButton = personal_names::PrintButton;
const NameAtom EasyButton = KoNameGet("EasyButton");
const NameAtom MediumButton = KoNameGet("MediumButton");
const NameAtom HardButton = KoNameGet("HardButton");
const NameAtom NextSetButton = KoNameGet("NextSetButton");
const NameAtom NumExamples = KoNameGet("NumExamples");
// Indexed by difficulty_, so the order must match kEasy = 0, kMedium = 1 and kHard = 2.
const std::array<NameAtom, 3> kDifficultyLists = {KoNameGet("Easy"), KoNameGet("Medium"), KoNameGet("Hard")};
const NameAtom& ADD = names::ADD;
const NameAtom SndFunctionFactoryDialog = KoNameGet("SndFunctionFactoryDialog");
const NameAtom ClickScreen = KoNameGet("ClickScreen");
const NameAtom& highlight = personal_names::highlight;
const NameAtom& Select = personal_names::select;
const NameAtom& dummy = personal_names::dummy;
const NameAtom& SpUsGoBack = toolbar_names::SpUsGoBack;
// Element m of this array and the next two belongs to machine m. Generate indexes them up to
// machines_.size(), so a larger kMachines would need more names here.
const std::array<NameAtom, 3> kRuleSprites = {KoNameGet("FFTextRule1"), KoNameGet("FFTextRule2"),
                                              KoNameGet("FFTextRule3")};
const std::array<NameAtom, 3> kInputSprites = {KoNameGet("FFTextIn1"), KoNameGet("FFTextIn2"),
                                               KoNameGet("FFTextIn3")};
const std::array<NameAtom, 3> kOutputSprites = {KoNameGet("FFTextOut1"), KoNameGet("FFTextOut2"),
                                                KoNameGet("FFTextOut3")};

// Both counts are in ticks since the last button-up or click, because those two messages set
// idleTicks_ back to 0.
constexpr std::int32_t kIdlePromptEvery = 20;
constexpr std::int32_t kLastIdlePrompt = 60;

// Module-wide: the intro is said on the first visit of the run only.
bool firstVisit = true;

// Registered by address as the activity's maker. The caller owns the new object, and of this
// file's state only firstVisit lasts from one activity to the next.
std::unique_ptr<PersonalActivity> MakeFunctionFactory() {
    return std::make_unique<FunctionFactoryActivity>();
}

}  // namespace

// client_ is made in the initializer list because each lookup below goes through it. The button
// names are read before the scene is requested, so they are in place when OnClick and OnRollOver
// compare sprites with them.
FunctionFactoryActivity::FunctionFactoryActivity() : client_(std::make_unique<older::SceneClient>()) {
    backButton_ = client_->GetDictName(FF_DATA, BackButton, 1);
    printButton_ = client_->GetDictName(FF_DATA, PrintButton, 1);
    easyButton_ = client_->GetDictName(FF_DATA, EasyButton, 1);
    mediumButton_ = client_->GetDictName(FF_DATA, MediumButton, 1);
    hardButton_ = client_->GetDictName(FF_DATA, HardButton, 1);
    nextSetButton_ = client_->GetDictName(FF_DATA, NextSetButton, 1);
    // Kept as read. fm::Generate holds the count to 1 to 10, so examples() can differ from the
    // rows a machine really has.
    examples_ = client_->GetDictInt(FF_DATA, NumExamples, 1);
    client_->LoadScene(FunctionFactory, older::SceneClient::kSendNow);
}

FunctionFactoryActivity::~FunctionFactoryActivity() = default;

// Follows two levels of lists: the difficulty's list names the entries, and each entry is itself a
// list of operation, operand range and input range. ADD, 1, 5, 0, 10 becomes a rule that adds 1 to
// 5 to inputs from 0 to 10. The ranges are not checked here; fm::Generate copes with reversed
// ones.
std::vector<fm::RuleEntry> FunctionFactoryActivity::ReadEntries(NameAtom difficultyList) {
    std::vector<fm::RuleEntry> entries;
    const std::int32_t count = client_->GetDictListCount(FF_DATA, difficultyList, 1);
    for (std::int32_t i = 0; i < count; ++i) {
        const NameAtom entry = client_->GetDictListName(FF_DATA, difficultyList, i, 1);
        // An entry needs its operation and four bounds; a shorter one is left out.
        if (entry == 0 || client_->GetDictListCount(FF_DATA, entry, 1) < 5) continue;
        fm::RuleEntry rule;
        // Any name other than ADD is taken as subtraction.
        rule.operation = client_->GetDictListName(FF_DATA, entry, 0, 1) == ADD ? fm::Operation::Add : fm::Operation::Sub;
        rule.smallestOperand = client_->GetDictListInt(FF_DATA, entry, 1, 1);
        rule.largestOperand = client_->GetDictListInt(FF_DATA, entry, 2, 1);
        rule.smallestInput = client_->GetDictListInt(FF_DATA, entry, 3, 1);
        rule.largestInput = client_->GetDictListInt(FF_DATA, entry, 4, 1);
        entries.push_back(rule);
    }
    return entries;
}

// The entries are read again for each set, so a change of difficulty_ is enough to switch rules.
// With no usable entry the machines come back with no rows, and the columns are blanked.
void FunctionFactoryActivity::Generate() {
    const std::vector<fm::RuleEntry> entries = ReadEntries(kDifficultyLists[static_cast<std::size_t>(difficulty_)]);
    machines_ = fm::Generate(entries, examples_, [] { return ModuleRandom(); });
    for (std::size_t m = 0; m < machines_.size(); ++m) {
        // Stored in members before sending, since c_str() on the temporary string would dangle at
        // the end of the statement.
        ruleTexts_[m] = machines_[m].RuleText();
        inputTexts_[m] = machines_[m].InputText();
        outputTexts_[m] = machines_[m].OutputText();
        client_->SetTextInScene(kRuleSprites[m], ruleTexts_[m].c_str(), 0);
        client_->SetTextInScene(kInputSprites[m], inputTexts_[m].c_str(), 0);
        client_->SetTextInScene(kOutputSprites[m], outputTexts_[m].c_str(), 0);
    }
}

// Used as a pair around a print: false before the request, so the buttons are off the printed
// screen, and true when the print is done.
void FunctionFactoryActivity::ShowButtons(bool show) {
    for (const NameAtom button : {backButton_, printButton_, nextSetButton_, easyButton_, mediumButton_, hardButton_}) {
        client_->SetVisibleNowInScene(button, show, 0);
    }
    if (PersonalSpaceHub* hub = CurrentHub()) hub->SetToolbarVisible(client_->GetScenePort(), show);
}

// Returns false on every path, even for messages it has acted on.
bool FunctionFactoryActivity::OnMessage(EDict* msg) {
    if (msg == nullptr) return false;
    switch (EDictGetMsg(msg)) {
        case hostmsg::kStart:
            OnStart();
            break;
        // A button-up prompts at once instead of waiting for the idle count.
        case hostmsg::kButtonUp:
            idleTicks_ = 0;
            PromptToPrint();
            break;
        case hostmsg::kRollOver:
            OnRollOver(msg);
            break;
        case hostmsg::kFinished:
            // Ends the highlight that PromptToPrint started. Both names are checked so that the
            // end of another clip, such as the intro, leaves the print button alone.
            if (EDictGetName(msg, hk::NAME) == SndFunctionFactoryDialog && EDictGetName(msg, hk::FX) == ClickScreen) {
                client_->PlayFxInScene(0, printButton_, names::up);
            }
            break;
        case hostmsg::kClick:
            OnClick(msg);
            break;
        case hostmsg::kTick:
            OnTick();
            break;
        case hostmsg::kPrintDone:
            // Undoes the print branch of OnClick; without this message clicks would stay ignored.
            printing_ = false;
            ShowButtons(true);
            client_->SetBusyCursor(false);
            break;
        default:
            break;
    }
    return false;
}

void FunctionFactoryActivity::OnStart() {
    if (PersonalSpaceHub* hub = CurrentHub()) hub->ShowToolbar(client_->GetScenePort());
    // difficulty_ is still kEasy here and ChooseDifficulty returns early for the current level, so
    // the easy button is set directly.
    client_->PlayFxInScene(0, easyButton_, dummy);
    Generate();
    // Loaded on later visits too, because PromptToPrint plays its clip on the same sprite.
    client_->LoadSpriteInactiveInScene(SndFunctionFactoryDialog, 0);
    if (firstVisit) {
        firstVisit = false;
        client_->PlayFxInScene(0, SndFunctionFactoryDialog, names::Intro);
    }
}

void FunctionFactoryActivity::PromptToPrint() {
    client_->PlayFxInScene(0, SndFunctionFactoryDialog, ClickScreen);
    client_->PlayFxInScene(0, printButton_, highlight);
}

void FunctionFactoryActivity::OnRollOver(const EDict* msg) {
    if (EDictGetName(msg, hk::CNAME) != hk::CURSOR) return;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    const std::array<NameAtom, 3> difficultyButtons = {easyButton_, mediumButton_, hardButton_};
    // The chosen difficulty's button is left out, or the end of a roll-over would replace its
    // Select look with up.
    if (sprite == difficultyButtons[static_cast<std::size_t>(difficulty_)]) return;
    if (EDictGetName(msg, hk::ACTION) == hk::BEGIN) {
        client_->PlayFxInScene(0, sprite, sprite == SpUsGoBack ? names::hilite : highlight);
    } else {
        client_->PlayFxInScene(0, sprite, names::up);
    }
}

void FunctionFactoryActivity::OnClick(const EDict* msg) {
    // Reset before the printing_ check, so even an ignored click counts as activity.
    idleTicks_ = 0;
    if (printing_) return;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    // Button names start at 0, so a click without a name could otherwise match a button that has
    // none.
    if (sprite == 0) return;
    if (sprite == backButton_) {
        client_->UnloadScene(FunctionFactory, 0);
        client_->LoadScene(scene_names::PersonalSpace, 0);
        // Only marks the end: the hub does the deleting, so the object is still alive when this
        // handler returns.
        done_ = true;
    } else if (sprite == printButton_) {
        // The flag is set and the buttons are hidden before the print is requested.
        printing_ = true;
        client_->SetBusyCursor(true);
        ShowButtons(false);
        client_->PrintInScene(true);  // portrait
    } else if (sprite == nextSetButton_) {
        Generate();
    } else if (sprite == easyButton_) {
        ChooseDifficulty(kEasy);
    } else if (sprite == mediumButton_) {
        ChooseDifficulty(kMedium);
    } else if (sprite == hardButton_) {
        ChooseDifficulty(kHard);
    }
}

void FunctionFactoryActivity::ChooseDifficulty(std::int32_t difficulty) {
    // Choosing the current level again keeps the set on screen; the next-set button is the way to
    // a new one at the same level.
    if (difficulty == difficulty_) return;
    difficulty_ = difficulty;
    const std::array<NameAtom, 3> buttons = {easyButton_, mediumButton_, hardButton_};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        client_->PlayFxInScene(0, buttons[i], static_cast<std::int32_t>(i) == difficulty ? Select : names::up);
    }
    Generate();
}

void FunctionFactoryActivity::OnTick() {
    ++idleTicks_;
    if (IsIdlePrompt(idleTicks_, kIdlePromptEvery, kLastIdlePrompt)) PromptToPrint();
}

// Has to run before the hub can make the activity by its name.
void RegisterFunctionMachines() {
    RegisterPersonalActivity(FunctionFactory, &MakeFunctionFactory);
}
