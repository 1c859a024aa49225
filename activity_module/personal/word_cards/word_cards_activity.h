#pragma once
// The word cards of the personal space (scene "WordCards"): a click on a list's sprite shows its words
// in three columns, and the print button prints the first 30 words of the chosen list as cards, ten a
// page on three landscape pages, in two columns. The pages are laid out in the host scene
// "PrintWordCards", which the activity's own client moves to while it prints and leaves after the
// third page; clicks are ignored and the wait cursor shows meanwhile.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/scene_client/older_scene_client.h"
#include "wire/edict.h"
#include "personal/hub/personal_activity.h"

// Limits of the data: the on-screen text and words, the printed words, the pages and words per page.
inline constexpr std::size_t kWordCardsTextBytes = 800;
inline constexpr std::size_t kWordCardsScreenWordLength = 23;
inline constexpr std::size_t kWordCardsCardWordLength = 19;
inline constexpr std::int32_t kWordCardsPages = 3;
inline constexpr std::int32_t kWordCardsPerPage = 10;

class WordCardsActivity final : public PersonalActivity {
  public:
    // Reads WC_DATA and asks the host for the scene.
    WordCardsActivity();
    bool OnMessage(EDict* msg) override;
    bool Done() const override { return done_; }

    // Shows the words of the list in `row` on the word text sprite.
    void ShowList(std::int32_t row);
    // Lays out page `page` (1-3) of the current list in the print scene and prints it.
    void PrintPage(std::int32_t page);

    std::int32_t currentList() const { return currentList_; }
    bool printing() const { return printing_; }
    std::int32_t printPage() const { return printPage_; }
    const std::string& text() const { return text_; }
    const std::string& column(std::size_t i) const { return columns_[i]; }

  private:
    void OnClick(const EDict* msg);
    void OnPagePrinted();
    NameAtom ListOf(std::int32_t row);

    std::unique_ptr<older::SceneClient> client_;
    NameAtom backButton_ = 0;
    NameAtom printButton_ = 0;
    NameAtom textSprite_ = 0;
    bool done_ = false;
    bool printing_ = false;
    std::int32_t currentList_ = 0;
    std::int32_t printPage_ = 0;
    std::string text_;
    std::string columns_[2];
};

std::unique_ptr<PersonalActivity> MakeWordCards();
// Registers the word cards with the personal-space hub.
void RegisterWordCards();
