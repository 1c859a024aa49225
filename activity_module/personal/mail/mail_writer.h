#pragma once
// QmailWriter: a letter the player writes by filling the blanks of a letter template. The template's
// text is shown with each open blank as seven underscores; a click on a blank opens the list of its
// phrases beside the pointer, and a choice fills the blank and is spoken. When every blank is filled the
// letter can be read aloud and sent: sending files it under the addressee of its first blank, from whom
// a reply comes later. The mailbox owns the writer and deletes it once its handler says it has closed.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "wire/edict.h"

class QmailMailbox;

// One row of the template.
struct QmailSegment {
    std::string fixedText;
    std::string blankText;  // "_______" while open, then the chosen phrase; "" for a row without a blank
    NameAtom choiceList = 0;
    std::int32_t blankIndex = 0;
    std::int32_t chosenRow = 0;
    std::int32_t extraWords = 0;
    NameAtom sound1 = 0;
    NameAtom sound2 = 0;
    NameAtom chosenSound = 0;

    bool HasBlank() const;
};

class QmailWriter {
  public:
    static constexpr int kMaxSegments = 10;
    static constexpr const char* kOpenBlank = "_______";
    enum class Result { kOpen, kClosed };

    QmailWriter(std::int32_t templateIndex, QmailMailbox& mailbox);

    // Shows the letter and its buttons (right after construction).
    void Show();
    // kClosed after Back or Send: the mailbox then deletes the writer; nothing of it is used after.
    Result OnMessage(EDict* msg);
    void Render();
    void ReadAloud();
    void Send();
    void Print();

    int segmentCount() const { return segmentCount_; }
    const QmailSegment& segment(int index) const { return *segments_[static_cast<std::size_t>(index)]; }
    bool allFilled() const { return allFilled_ != 0; }
    bool choicesOpen() const { return choicesOpen_; }
    std::int32_t currentSegment() const { return currentSegment_; }
    std::int32_t promptStage() const { return promptStage_; }
    const std::string& letterText() const { return letterText_; }

  private:
    void ShowButtons();
    void HideButtons(bool forPrinting);
    void OnLetterClick(const EDict* msg);
    void OpenChoices(std::int32_t segment, const EDict* click);
    void CloseChoices();
    void Choose(std::int32_t line);
    void OnIdleSecond();
    void StopReading();
    void AddSpokenSound(NameAtom sound, bool highlightAfter);

    QmailMailbox& mailbox_;
    int segmentCount_ = 0;
    bool choicesOpen_ = false;
    std::int32_t currentSegment_ = 0;
    std::int32_t templateIndex_ = 0;
    std::int32_t idleTicks_ = 0;
    std::int32_t promptStage_ = 1;
    std::uint8_t allFilled_ = 0;
    std::array<std::unique_ptr<QmailSegment>, kMaxSegments> segments_;
    std::string letterText_;
    // The blank index of each segment as last rendered, and the highlighted line of the open list.
    std::array<std::int32_t, kMaxSegments> renderedBlanks_{};
    std::int32_t highlightedLine_ = 0;
};

// The number of spaces in a phrase: the words it adds to the letter beyond the blank's one.
std::int32_t ExtraWords(const std::string& phrase);
// The addressee list (0-3) that a first blank's chosen row files a letter under.
std::int32_t AddresseeOfRow(std::int32_t row);
// Whether the writer's Intro is still to come in this run (the first writer of the run says it).
bool WriterIntroDue();
void SetWriterIntroDue(bool due);
