#pragma once
// QmailReader: one mail of the mailbox. It composes its letter, sender and subject when it is made (a
// welcome or thank-you letter from its fixed letter, a reply from the reply template of the letter the
// player wrote, repeating the player's choices), and while it is open it shows the letter, reads it
// aloud sentence by sentence on the mailbox's sequence player with the sentence being read coloured,
// and prints it.
#include <array>
#include <cstdint>
#include <string>

#include "personal/mail/mail_item.h"
#include "wire/edict.h"

class QmailMailbox;

class QmailReader {
  public:
    static constexpr std::size_t kSenderLength = 22;
    static constexpr std::size_t kSubjectLength = 31;
    static constexpr int kSegments = 15;

    // Composes the letter; a welcome or thank-you item gets its choices and subject on its first
    // composition, so that composing it again gives the same letter.
    QmailReader(std::int32_t person, QmailMailItem& item, QmailMailbox& mailbox);

    void OnMessage(EDict* msg);
    void ShowLetter();
    void ReadAloud();
    void Print();

    std::int32_t person() const { return person_; }
    bool read() const { return read_ != 0; }
    void SetRead(bool read) { read_ = read ? 1 : 0; }
    const std::string& sender() const { return sender_; }
    const std::string& subject() const { return subject_; }
    const std::string& text() const { return text_; }
    int segmentCount() const { return segmentCount_; }
    NameAtom segment(int index) const { return segments_[static_cast<std::size_t>(index)]; }
    bool startsSentence(int index) const { return sentenceStarts_[static_cast<std::size_t>(index)] != 0; }

  private:
    void ComposeReply(NameAtom replyTemplate, const QmailMailItem& item);
    void ComposeFixed(NameAtom letter, QmailMailItem& item);
    void AddSegment(NameAtom sound, bool startsSentence);
    void ShowButtons();
    void HideButtons(bool forPrinting);
    // Stops reading aloud; the letter is shown again (its colours cleared) or its colours reset.
    void StopReading(bool showAgain);

    QmailMailbox& mailbox_;
    NameAtom envelope_ = 0;
    std::int32_t person_ = 0;
    std::int32_t idleTicks_ = 0;
    std::uint8_t read_ = 0;
    std::string sender_;
    std::string subject_;
    std::string text_;
    std::array<NameAtom, kSegments> segments_{};
    std::array<std::uint8_t, kSegments> sentenceStarts_{};
    int segmentCount_ = 0;
};

// The same text cut to at most `length` characters.
std::string Bounded(const char* text, std::size_t length);
