/*
 * Runs the word-search screen and the printing of its puzzle. The activity shows the words of one
 * chosen list and answers clicks, roll-overs and ticks; a click on the print button creates a
 * print job with its own scene client. From then on the activity handles each message first and
 * passes it on to the job, which moves from scene start to text composed, sprite loaded and print
 * done. The job fills the module's shared word list before it builds the shared grid from it, and
 * its text must be complete before the text sprite is requested.
 */
#include "personal/word_search/word_search_activity.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/scene_client/bounded_text.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"
#include "host/host_request.h"
#include "personal/hub/activity_data.h"
#include "personal/hub/personal_activity.h"
#include "personal/hub/personal_names.h"
#include "personal/hub/personal_space_hub.h"
#include "personal/word_search/word_grid.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace {
namespace hk = hostkey;

const NameAtom WS_DATA = KoNameGet("WS_DATA");
// A reference only binds here and its value is read at use, so this does not depend on which
// source file's globals are initialised first.
const NameAtom& WordSearch = personal_names::WordSearch;
const NameAtom PrintWordSearch = KoNameGet("PrintWordSearch");
const NameAtom PrintTextSprite = KoNameGet("PrintTextSprite");
const NameAtom SndWordSearchDialog = KoNameGet("SndWordSearchDialog");
const NameAtom& BackButton = personal_names::BackButton;
const NameAtom& PrintButton = personal_names::PrintButton;
const NameAtom WordListTextSprites[3] = {KoNameGet("WordListTextSprite1"), KoNameGet("WordListTextSprite2"),
                                         KoNameGet("WordListTextSprite3")};
const NameAtom PrintWordSearchTitle = KoNameGet("PrintWordSearchTitle");
const NameAtom WordsToUse = KoNameGet("WordsToUse");
const NameAtom PuzzleRows = KoNameGet("PuzzleRows");
const NameAtom PuzzleCols = KoNameGet("PuzzleCols");
const NameAtom& LISTNAME = personal_names::LISTNAME;
const NameAtom& WORD = personal_names::WORD;

const NameAtom& Intro = names::Intro;
const NameAtom& Idle = names::Idle;
const NameAtom& up = hostkey::up;
const NameAtom& highlight = personal_names::highlight;
const NameAtom& selectFx = personal_names::select;
const NameAtom& dummy = personal_names::dummy;

constexpr std::int32_t kIdlePromptEvery = 20;
constexpr std::int32_t kLastIdlePrompt = 60;
// The first word of a printed line is padded to this width.
constexpr std::size_t kPrintColumnWidth = 21;
const char* const kNoGrid = "The puzzle could not be made from this list.\n";

// Shared by all activities of the run, so entering the word search again does not replay the
// intro.
bool firstVisit = true;

}  // namespace

// ---- The print job --------------------------------------------------------------------------------

WordSearchPrintJob::WordSearchPrintJob(std::int32_t row) {
    client_.LoadScene(PrintWordSearch, older::SceneClient::kSendNow);
    client_.GetDictString(WS_DATA, PrintWordSearchTitle, title_, sizeof title_, 1);
    wordsToUse_ = client_.GetDictInt(WS_DATA, WordsToUse, 1);
    puzzleRows_ = client_.GetDictInt(WS_DATA, PuzzleRows, 1);
    puzzleCols_ = client_.GetDictInt(WS_DATA, PuzzleCols, 1);
    list_ = client_.GetTableName(WS_DATA, LISTNAME, row, 1);
}

WordSearchPrintJob::~WordSearchPrintJob() {
    if (!sceneUnloaded_) client_.UnloadScene(PrintWordSearch, 0);
}

// The activity passes on messages of its own scene too, hence the name checks. The composed_ flag
// keeps a repeated start from drawing a second puzzle.
void WordSearchPrintJob::OnMessage(const EDict* msg) {
    switch (EDictGetMsg(msg)) {
        case hostmsg::kStart:
            if (composed_ || EDictGetName(msg, hk::NAME) != PrintWordSearch) return;
            composed_ = true;
            FillWordList();
            ComposeText();
            return;
        case hostmsg::kLoaded:
            if (EDictGetName(msg, hk::NAME) != PrintTextSprite) return;
            // The text can be set only once its sprite has loaded, and it is set before the print
            // is requested so that the page has its content.
            HostRequest(hostmsg::kSet)
                .Name(hk::NAME, PrintTextSprite)
                .Text(hk::TEXT, text_.c_str())
                .Long(hk::CONSTRAINED, 0)
                .Send(PrintWordSearch);
            HostRequest(hostmsg::kPrint).Long(hk::BESTFIT, 1).Long(hk::PORTRAIT, 1).Post(PrintWordSearch, 0);
            return;
        case hostmsg::kPrintDone:
            ModuleWordGrid().Free();
            client_.UnloadScene(PrintWordSearch, 0);
            // Tells the destructor that the scene is gone, so it is not unloaded twice. A job
            // destroyed before the print is done still unloads it there.
            sceneUnloaded_ = true;
            return;
        default:
            return;
    }
}

void WordSearchPrintJob::FillWordList() {
    WordList& list = ModuleWordList();
    list.Clear();
    client_.LoadDictionary(list_, 1);
    // A negative row count becomes 0; otherwise the clamp below could get an upper bound under its
    // lower one, and the cast to size_t would ask for a huge vector.
    const std::int32_t rows = std::max(0, client_.GetTableRowCount(list_, 0));
    // More words than the list has, or than a puzzle takes, are held to what there is.
    wordsToUse_ = std::clamp(wordsToUse_, 0, std::min(rows, kWordSearchMaxWords));
    std::vector<std::int32_t> perm(static_cast<std::size_t>(rows));
    for (std::int32_t i = 0; i < rows; ++i) perm[i] = i;
    // With no rows the loop body never runs, so the remainder is never taken by zero.
    for (std::int32_t i = 0; i < rows; ++i) std::swap(perm[i], perm[ModuleRandom() % rows]);
    // A word the puzzle cannot hold (empty, or over 14 characters) is passed over for the next one.
    for (std::int32_t i = 0; i < rows && list.count() < wordsToUse_; ++i) {
        // A refused word leaves count() unchanged, so the loop simply moves on to the next row of
        // the permutation. The list keeps its words in its own arrays, which lets the dictionary
        // be unloaded afterwards.
        list.Add(client_.GetTableStringPtr2(list_, WORD, perm[i], 0));
    }
    wordsToUse_ = list.count();
    client_.UnloadDictionary(list_);
}

// The cap leaves ample room: a 63-character title, 20 words of 14 characters and a 26 by 26 grid
// come to 73 + 360 + 4 + 1378 + 4 = 1819 bytes, tags included, against 4096.
void WordSearchPrintJob::Append(std::string_view part) {
    AppendTextBounded(text_, kWordSearchTextBytes, part);
}

void WordSearchPrintJob::ComposeText() {
    text_.clear();
    WordList& list = ModuleWordList();
    // The draw of words, this shuffle and the grid all take numbers from the same generator, so
    // changing their order changes the puzzle that a given generator state yields.
    list.Shuffle();
    Append("<b>");
    Append(title_);
    Append("\n</b>\n\n");
    for (std::int32_t i = 0; i < list.count(); ++i) {
        const std::string_view word = list.GetWord(i);
        Append(word);
        // Even indexes start a line and are padded, odd ones end it: a 5-letter word gets 16
        // spaces, so the second word starts at column 21. With an odd count, the newline before
        // the grid's bold tag ends the last line.
        if (i % 2 == 0) {
            if (word.size() < kPrintColumnWidth) Append(std::string(kPrintColumnWidth - word.size(), ' '));
        } else {
            Append("\n");
        }
    }
    Append("\n<b>");
    WordGrid& grid = ModuleWordGrid();
    // Results from 1 up mean that a grid exists; 0 and -1 mean there is none to read, and the
    // notice is printed instead.
    if (grid.BuildAndFill(puzzleRows_, puzzleCols_) >= 1) {
        std::string line;
        for (std::int32_t r = 0; r < grid.rows(); ++r) {
            line.clear();
            for (std::int32_t c = 0; c < grid.cols(); ++c) {
                line += grid.GetLetter(r, c);
                line += ' ';
            }
            line += '\n';
            Append(line);
        }
    } else {
        Append(kNoGrid);
    }
    Append("</b>");
    // Comes last because the loaded message for this sprite is what sends text_ and starts the
    // print.
    client_.LoadSprite(PrintWordSearch, PrintTextSprite, 0);
}

// ---- The activity ---------------------------------------------------------------------------------

WordSearchActivity::WordSearchActivity() : client_(std::make_unique<older::SceneClient>()) {
    backButton_ = client_->GetDictName(WS_DATA, BackButton, 1);
    printButton_ = client_->GetDictName(WS_DATA, PrintButton, 1);
    for (std::size_t i = 0; i < 3; ++i) textSprites_[i] = client_->GetDictName(WS_DATA, WordListTextSprites[i], 1);
    // The hub has left its scene already: nothing of this client's to cut or pause yet.
    client_->LoadScene(WordSearch, older::SceneClient::kSendNow);
}

// Moves the selection: the previous sprite becomes interactive again before the new one is
// switched off. A start passes currentList_ itself, which is -1 the first time, so nothing is
// released then, row 0 is taken and the dummy effect replaces the select effect.
void WordSearchActivity::SelectList(std::int32_t row) {
    const std::int32_t rows = client_->GetTableRowCount(WS_DATA, 1);
    if (currentList_ >= 0) {
        const NameAtom before = client_->GetTableName(WS_DATA, hk::SPRITENAME, currentList_, 1);
        client_->SetInteractiveInScene(before, true, 0);
        client_->PlayFxInScene(0, before, up);
    }
    const bool firstStart = row < 0;
    currentList_ = firstStart ? 0 : row;
    for (std::string& column : columns_) column.clear();
    if (currentList_ >= rows) return;  // a data set without lists shows none
    const NameAtom sprite = client_->GetTableName(WS_DATA, hk::SPRITENAME, currentList_, 1);
    client_->SetInteractiveInScene(sprite, false, 0);
    client_->PlayFxInScene(0, sprite, firstStart ? dummy : selectFx);

    const NameAtom list = client_->GetTableName(WS_DATA, LISTNAME, currentList_, 1);
    const std::int32_t words = client_->GetTableRowCount(list, 1);
    char word[kWordSearchScreenWordLength + 1];
    for (std::int32_t k = 0; k < words; ++k) {
        // A word longer than the column takes is cut; a column that is full takes no more.
        client_->GetTableString(word, sizeof word, list, WORD, k, 1);
        std::string line = word;
        line += '\n';
        // Words are dealt across the columns, so words 0, 3 and 6 go to the first. A line takes at
        // most 23 + 1 bytes, and twelve such lines use 288 of the 300.
        AppendTextBounded(columns_[k % 3], kWordSearchColumnBytes, line);
    }
    for (std::size_t i = 0; i < 3; ++i) client_->SetTextInScene(textSprites_[i], columns_[i].c_str(), 0);
}

bool WordSearchActivity::OnMessage(EDict* msg) {
    if (msg == nullptr) return false;
    switch (EDictGetMsg(msg)) {
        case hostmsg::kRollOver:
            OnRollOver(msg);
            break;
        case hostmsg::kStart:
            // The print scene's start arrives here as well; leaving the switch keeps it from
            // selecting the list again, and the job still gets it below.
            if (printing_) break;
            if (PersonalSpaceHub* hub = CurrentHub()) hub->ShowToolbar(client_->GetScenePort());
            client_->LoadSpriteInactiveInScene(SndWordSearchDialog, 0);
            SelectList(currentList_);
            if (firstVisit) {
                firstVisit = false;
                client_->PlayFxInScene(0, SndWordSearchDialog, Intro);
            }
            break;
        case hostmsg::kFinished:
            // Ends the highlight that the idle prompt put on the print button, once the spoken
            // prompt is over.
            if (EDictGetName(msg, hk::NAME) == SndWordSearchDialog && EDictGetName(msg, hk::FX) == Idle) {
                client_->PlayFxInScene(0, printButton_, up);
            }
            break;
        case hostmsg::kClick:
            OnClick(msg);
            break;
        case hostmsg::kTick:
            OnTick();
            break;
        case hostmsg::kEnd:
            // An end message destroys the job and lifts the block on clicks. The job is gone
            // before the forwarding below, so it never sees this message.
            if (printJob_) {
                printJob_.reset();
                printing_ = false;
                client_->SetCursor(client_->GetScenePort(), hk::CURSORARROW, 0);
            }
            break;
        default:
            break;
    }
    // On the click that creates the job, the new job gets that same click and ignores it.
    if (printJob_) printJob_->OnMessage(msg);
    return false;
}

void WordSearchActivity::OnRollOver(const EDict* msg) {
    if (EDictGetName(msg, hk::CNAME) != hk::CURSOR) return;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    const std::int32_t row = FindTableRowByName(*client_, WS_DATA, hk::SPRITENAME, sprite);
    // Sprites that are no list give a negative row. The chosen list is skipped so that highlight
    // and up do not replace its selected look.
    if (row < 0 || row == currentList_) return;
    client_->PlayFxInScene(0, sprite, EDictGetName(msg, hk::ACTION) == hk::BEGIN ? highlight : up);
}

// Clicks during a print are dropped before the idle count is reset, so they do not delay the next
// prompt.
void WordSearchActivity::OnClick(const EDict* msg) {
    if (printing_) return;
    idleTicks_ = 0;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    if (sprite == 0) return;
    if (sprite == backButton_) {
        client_->UnloadScene(WordSearch, 0);
        client_->LoadScene(scene_names::PersonalSpace, 0);
        done_ = true;
    } else if (sprite == printButton_) {
        // The job takes the list chosen now; as further clicks are ignored until it ends, the
        // selection cannot change under it by a click.
        printJob_ = std::make_unique<WordSearchPrintJob>(currentList_);
        printing_ = true;
        client_->SetCursor(client_->GetScenePort(), hk::CURSORWAIT, 0);
    } else if (const std::int32_t row = FindTableRowByName(*client_, WS_DATA, hk::SPRITENAME, sprite); row >= 0) {
        SelectList(row);
    }
}

void WordSearchActivity::OnTick() {
    ++idleTicks_;
    if (IsIdlePrompt(idleTicks_, kIdlePromptEvery, kLastIdlePrompt)) {
        client_->PlayFxInScene(0, SndWordSearchDialog, Idle);
        client_->PlayFxInScene(0, printButton_, highlight);
    }
}

std::unique_ptr<PersonalActivity> MakeWordSearch() {
    return std::make_unique<WordSearchActivity>();
}

void RegisterWordSearch() {
    RegisterPersonalActivity(WordSearch, &MakeWordSearch);
}

void ResetWordSearchFirstVisit() {
    firstVisit = true;
}
