/*
 * Shows one word list at a time on a sprite and prints its first thirty words as cards. The
 * constructor requests the scene, and everything after that is driven by messages. A start message
 * shows the current list, and a click picks another list, begins a print or leaves. A print is a
 * chain: loading the print scene starts page one, and each print-done report starts the next page
 * or ends the job. printing_ and printPage_ hold the place in that chain and decide which messages
 * count.
 */
#include "personal/word_cards/word_cards_activity.h"

#include <algorithm>

#include "framework/scene_client/bounded_text.h"
#include "framework/shell/scene_classes.h"
#include "personal/hub/activity_data.h"
#include "personal/hub/personal_names.h"
#include "personal/hub/personal_space_hub.h"
#include "vellum/ferrule/ferrule.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"

namespace {
namespace hk = hostkey;

const NameAtom WC_DATA = KoNameGet("WC_DATA");
// A reference copies nothing at start-up, so the value is read only on use, whichever file's
// globals are set up first.
const NameAtom& WordCards = personal_names::WordCards;
const NameAtom PrintWordCards = KoNameGet("PrintWordCards");
const NameAtom& BackButton = personal_names::BackButton;
const NameAtom& PrintButton = personal_names::PrintButton;
const NameAtom WordCardsTextSprite = KoNameGet("WordCardsTextSprite");
const NameAtom PrintWordsTextColumn1 = KoNameGet("PrintWordsTextColumn1");
const NameAtom PrintWordsTextColumn2 = KoNameGet("PrintWordsTextColumn2");
const NameAtom& LISTNAME = personal_names::LISTNAME;
const NameAtom& WORD = personal_names::WORD;

// Words per line on screen, and the width a word is padded to when another follows it.
constexpr std::int32_t kWordsPerLine = 3;
constexpr std::size_t kScreenColumnWidth = 20;
const char* const kCardGap = "\n\n\n\n";

}  // namespace

WordCardsActivity::WordCardsActivity() : client_(std::make_unique<older::SceneClient>()) {
    backButton_ = client_->GetDictName(WC_DATA, BackButton, 1);
    printButton_ = client_->GetDictName(WC_DATA, PrintButton, 1);
    textSprite_ = client_->GetDictName(WC_DATA, WordCardsTextSprite, 1);
    // The hub has left its scene already: nothing of this client's to cut or pause yet.
    client_->LoadScene(WordCards, older::SceneClient::kSendNow);
}

// Gives 0 for a row outside the table, which both callers treat as a list without words.
NameAtom WordCardsActivity::ListOf(std::int32_t row) {
    if (row < 0 || row >= client_->GetTableRowCount(WC_DATA, 1)) return 0;
    return client_->GetTableName(WC_DATA, LISTNAME, row, 1);
}

// Builds the text in text_ first, then sends it whole. An empty list still sends one line feed,
// which replaces the previous words.
void WordCardsActivity::ShowList(std::int32_t row) {
    currentList_ = row;
    text_.clear();
    const NameAtom list = ListOf(row);
    const std::int32_t words = list == 0 ? 0 : client_->GetTableRowCount(list, 1);
    // Room is kept for the closing line feeds; a word that does not fit whole ends the text.
    constexpr std::size_t kClosing = 2;
    char word[kWordCardsScreenWordLength + 1];
    bool lineOpen = false;
    for (std::int32_t k = 0; k < words; ++k) {
        client_->GetTableString(word, sizeof word, list, WORD, k, 1);
        std::string piece = word;
        if (k % kWordsPerLine == kWordsPerLine - 1) {
            // The third word of a line (k = 2, 5, 8) takes a line feed instead of padding. A word
            // of 20 to 23 characters gets no padding and touches the next one.
            piece += '\n';
        } else if (piece.size() < kScreenColumnWidth) {
            piece.append(kScreenColumnWidth - piece.size(), ' ');
        }
        if (!AppendTextBounded(text_, kWordCardsTextBytes - kClosing, piece)) break;
        // A piece is never empty, even for an empty word, because it was padded or given a line
        // feed, so back() is valid.
        lineOpen = piece.back() != '\n';
    }
    // Five words leave the second line open and get two line feeds here; twelve end on a full line
    // and get one.
    if (lineOpen) text_ += '\n';
    text_ += '\n';
    client_->SetTextInScene(textSprite_, text_.c_str(), 0);
}

void WordCardsActivity::PrintPage(std::int32_t page) {
    for (std::string& column : columns_) column.clear();
    const NameAtom list = ListOf(currentList_);
    const std::int32_t words = list == 0 ? 0 : client_->GetTableRowCount(list, 1);
    // Only the list's own rows: a page past its end stays empty.
    const std::int32_t first = (page - 1) * kWordCardsPerPage;
    // With 12 words, page 2 covers rows 10 and 11, while page 3 would start at 20 and its loop
    // does not run.
    const std::int32_t last = std::min(page * kWordCardsPerPage, words);
    char word[kWordCardsCardWordLength + 1];
    for (std::int32_t k = first; k < last; ++k) {
        client_->GetTableString(word, sizeof word, list, WORD, k, 1);
        // Words alternate between the columns, so cards read left to right: rows 0, 2, 4 go left
        // and 1, 3, 5 right.
        columns_[(k - first) % 2] += std::string(word) + kCardGap;
    }
    client_->SetTextInScene(PrintWordsTextColumn1, columns_[0].c_str(), 0);
    client_->SetTextInScene(PrintWordsTextColumn2, columns_[1].c_str(), 0);
    client_->PrintInScene(false);
}

bool WordCardsActivity::OnMessage(EDict* msg) {
    if (msg == nullptr) return false;
    switch (EDictGetMsg(msg)) {
        case hostmsg::kStart:
            // The print scene's start is the print's business: no toolbar or word list on the page.
            if (printing_) break;
            if (PersonalSpaceHub* hub = CurrentHub()) hub->ShowToolbar(client_->GetScenePort());
            ShowList(currentList_);
            break;
        case hostmsg::kClick:
            OnClick(msg);
            break;
        case hostmsg::kLoaded:
            // Page 0 means the print scene is still awaited, so a repeated load report cannot
            // restart the job.
            if (printing_ && printPage_ == 0 && EDictGetName(msg, hk::NAME) == PrintWordsTextColumn1) {
                printPage_ = 1;
                PrintPage(printPage_);
            }
            break;
        case hostmsg::kPrintDone:
            if (printing_ && printPage_ >= 1) OnPagePrinted();
            break;
        default:
            break;
    }
    return false;
}

void WordCardsActivity::OnClick(const EDict* msg) {
    // PrintPage looks the list up afresh for each page, so currentList_ must not change during a
    // print.
    if (printing_) return;
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    if (sprite == 0) return;
    if (sprite == backButton_) {
        client_->UnloadScene(WordCards, 0);
        client_->LoadScene(scene_names::PersonalSpace, 0);
        done_ = true;
    } else if (sprite == printButton_) {
        // Set before the load request, so that the print scene's start message already finds it
        // true.
        printing_ = true;
        printPage_ = 0;
        client_->SetCursor(client_->GetScenePort(), hk::CURSORWAIT, 0);
        client_->LoadScene(PrintWordCards, older::SceneClient::kSendNow);
    } else if (const std::int32_t row = FindTableRowByName(*client_, WC_DATA, hk::SPRITENAME, sprite); row >= 0) {
        ShowList(row);
    }
}

void WordCardsActivity::OnPagePrinted() {
    // Reports for pages 1 and 2 print the next page; the third makes this 4 and ends the job.
    ++printPage_;
    if (printPage_ <= kWordCardsPages) {
        PrintPage(printPage_);
        return;
    }
    client_->UnloadScene(PrintWordCards, 0);
    client_->SetScenePort(WordCards);
    printing_ = false;
    printPage_ = 0;
    client_->SetCursor(WordCards, hk::CURSORARROW, 0);
}

std::unique_ptr<PersonalActivity> MakeWordCards() {
    return std::make_unique<WordCardsActivity>();
}

void RegisterWordCards() {
    RegisterPersonalActivity(WordCards, &MakeWordCards);
}
