#pragma once
// The word search of the personal space (scene "WordSearch"): the word lists of WS_DATA show as
// sprites; a click on one shows its words in three columns, and the print button prints a puzzle of
// the chosen list: a bold title, the words to find two a line, and a letter grid in which they lie
// across and down. The puzzle is composed and printed in a second, invisible scene
// ("PrintWordSearch") by a print job that the activity owns while the print runs; clicks are ignored
// and the wait cursor shows meanwhile.
#include <cstdint>
#include <memory>
#include <string>

#include "framework/scene_client/older_scene_client.h"
#include "wire/edict.h"
#include "personal/hub/personal_activity.h"

// Limits of the data: words per puzzle, the on-screen and puzzle word lengths, the buffers.
inline constexpr std::int32_t kWordSearchMaxWords = 20;
inline constexpr std::size_t kWordSearchScreenWordLength = 23;
inline constexpr std::size_t kWordSearchColumnBytes = 300;
inline constexpr std::size_t kWordSearchTextBytes = 4096;
inline constexpr std::size_t kWordSearchTitleBytes = 64;

// The print of one puzzle, from the load of the print scene to its end.
class WordSearchPrintJob {
  public:
    // Asks the host for the print scene and reads the puzzle's settings and the list of `row`.
    explicit WordSearchPrintJob(std::int32_t row);
    // Unloads the print scene unless the job has done so already.
    ~WordSearchPrintJob();
    WordSearchPrintJob(const WordSearchPrintJob&) = delete;
    WordSearchPrintJob& operator=(const WordSearchPrintJob&) = delete;

    void OnMessage(const EDict* msg);

    const std::string& text() const { return text_; }
    std::int32_t wordsToUse() const { return wordsToUse_; }

  private:
    void FillWordList();
    void ComposeText();
    void Append(std::string_view part);

    std::string text_;
    bool composed_ = false;
    char title_[kWordSearchTitleBytes] = {};
    NameAtom list_ = 0;
    std::int32_t wordsToUse_ = 0;
    std::int32_t puzzleRows_ = 0;
    std::int32_t puzzleCols_ = 0;
    older::SceneClient client_;
    bool sceneUnloaded_ = false;
};

class WordSearchActivity final : public PersonalActivity {
  public:
    // Reads WS_DATA and asks the host for the scene.
    WordSearchActivity();
    bool OnMessage(EDict* msg) override;
    bool Done() const override { return done_; }

    // Shows the words of the list in `row` (-1: the first start, which shows row 0).
    void SelectList(std::int32_t row);

    std::int32_t currentList() const { return currentList_; }
    bool printing() const { return printing_; }
    const WordSearchPrintJob* printJob() const { return printJob_.get(); }
    // The three column texts last shown.
    const std::string& column(std::size_t i) const { return columns_[i]; }

  private:
    void OnClick(const EDict* msg);
    void OnRollOver(const EDict* msg);
    void OnTick();

    std::unique_ptr<older::SceneClient> client_;
    std::unique_ptr<WordSearchPrintJob> printJob_;
    std::int32_t currentList_ = -1;
    std::int32_t idleTicks_ = 0;
    NameAtom backButton_ = 0;
    NameAtom printButton_ = 0;
    NameAtom textSprites_[3] = {};
    std::string columns_[3];
    bool done_ = false;
    bool printing_ = false;
};

std::unique_ptr<PersonalActivity> MakeWordSearch();
// Registers the word search with the personal-space hub.
void RegisterWordSearch();
// The first visit of the run says "Intro"; a fresh run of the tests starts it again.
void ResetWordSearchFirstVisit();
