#pragma once
// QmailMailbox: the mail of the personal space, the host scene "Qmail". It holds at most five mails
// (slot 0 the newest), the letters the player has sent filed under their four addressees, and the
// sequence player that reads letters aloud. It runs as the mailbox itself, the reader of an open mail
// (QmailReader) or the writer of a new letter (QmailWriter), and hands each message on in those modes.
//
// There is one for the module, made when the mail registers with the hub. It reads its data and the
// student's stored mailbox on its first visit and stores the mailbox in the student's folder ("QMAIL",
// through the file client) whenever a letter is sent and whenever the player leaves it. When the player
// leaves, the letters sent since the last visit come back as replies (Refill), with a thank-you letter
// when three or more came back at once.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/scene_client/older_scene_client.h"
#include "framework/sequence/sequence_player.h"
#include "personal/hub/personal_activity.h"
#include "personal/mail/mail_item.h"
#include "wire/edict.h"

class QmailReader;
class QmailWriter;
class EDictInterface;
class EDictChain;

// The sprites that QM_DATA names.
struct MailSprites {
    NameAtom back = 0;
    NameAtom print = 0;
    NameAtom write = 0;
    NameAtom speak = 0;
    NameAtom send = 0;
    NameAtom envelope = 0;
    NameAtom headDictionary = 0;
    NameAtom textFrom = 0;
    NameAtom textSubject = 0;
};

class QmailMailbox final : public PersonalMailbox {
  public:
    static constexpr int kSlots = 5;
    enum Mode : std::int32_t { kMailboxMode = 0, kWriterMode = 1, kReaderMode = 2 };
    // Returned letters that bring a thank-you letter with them.
    static constexpr int kThankYouAfter = 3;
    // The file of the student's folder that keeps the mailbox.
    static constexpr const char* kStoreFile = "QMAIL";

    // Nothing is asked of the host until the first visit.
    QmailMailbox();
    ~QmailMailbox() override;
    QmailMailbox(const QmailMailbox&) = delete;
    QmailMailbox& operator=(const QmailMailbox&) = delete;

    // Enters the scene "Qmail" (the hub's mail hot spot).
    void Start() override;
    bool OnMessage(EDict* msg) override;
    bool Done() const override { return done_ != 0; }

    // Reads QM_DATA and the stored mailbox once; later calls do nothing.
    void Load();
    // Writes the mailbox into the student's folder (kept in memory only when records are not written).
    void Store();
    // Reads the stored form from a record (as a file gives it back); a first mailbox gets the welcome
    // letter.
    void LoadFrom(const EDictInterface* stored);
    // Fills a record with the stored form.
    void StoreTo(EDictInterface& record, std::vector<std::unique_ptr<EDictChain>>& children) const;

    // Every sent letter becomes a reply from its addressee; then a thank-you letter when asked.
    void Refill(bool thankYou);
    // A new mail in front; a sixth drops the oldest.
    void AddMail(std::int32_t person, const QmailMailItem& item);
    // Files a sent letter under its addressee (0-3).
    void FileLetter(std::int32_t addressee, const QmailMailItem& item);

    int mailCount() const { return count_; }
    QmailReader* mail(int slot) const;
    const QmailMailItem& item(int slot) const { return items_[static_cast<std::size_t>(slot)]; }
    const std::vector<QmailMailItem>& sent(int addressee) const {
        return sent_[static_cast<std::size_t>(addressee)];
    }
    bool welcomed() const { return welcomed_; }
    std::int32_t mode() const { return mode_; }
    QmailWriter* openWriter() const { return writer_.get(); }
    QmailReader* openMail() const { return openMail_; }

    // What the reader and the writer use.
    older::SceneClient& client() { return *client_; }
    SequencePlayer& player() { return player_; }
    const MailSprites& sprites() const { return sprites_; }
    NameAtom messagePort() const { return messagePort_; }
    void SetMode(std::int32_t mode) { mode_ = mode; }
    // The back and write buttons and every row again, after the reader or writer has closed.
    void ShowRows();
    // The letter closes: mailbox mode, the letter and the print button hidden, the rows shown again.
    void ReturnToRows();
    bool readingAloud = false;
    std::int32_t sentenceIndex = 0;
    // Starts reading the open letter aloud: "down" on the speak button, the sentence index, the flag and
    // its first two words coloured red; a sequence still playing is stopped.
    void BeginReadingAloud(std::int32_t firstSentence);
    // The letter's screen printed with the wait cursor and without the toolbar; 30063 ends it.
    void PrintScreen();
    void EndPrinting();
    // Stops reading aloud: the flag, the player and every sound of the scene.
    void StopReadingAloud();
    // The writer's first-visit flag of this visit.
    bool writerFirstVisit = true;

  private:
    struct Row {
        NameAtom head = 0;
        std::string sender;
        std::string subject;
        NameAtom envelopeCopy = 0;
        NameAtom headCopy = 0;
        NameAtom senderCopy = 0;
        NameAtom subjectCopy = 0;
    };

    void RebuildRows();
    void OnStart();
    void OnClick(const EDict* msg);
    void OnIdleSecond();
    void Leave();
    void OpenMail(int slot);
    void OpenWriter();
    void HideRows();

    std::int32_t mode_ = kMailboxMode;
    std::array<std::unique_ptr<QmailReader>, kSlots> mails_;
    std::array<QmailMailItem, kSlots> items_{};
    int count_ = 0;
    std::array<std::vector<QmailMailItem>, kAddressees> sent_;
    std::array<Row, kSlots> rows_;
    MailSprites sprites_;
    SequencePlayer player_;
    std::unique_ptr<older::SceneClient> client_;
    std::unique_ptr<QmailWriter> writer_;
    QmailReader* openMail_ = nullptr;
    NameAtom messagePort_ = 0;
    std::int32_t idleTicks_ = 0;
    std::uint8_t done_ = 0;
    bool loaded_ = false;
    bool welcomed_ = false;
};

// The module's mailbox, made and registered with the hub by RegisterMail().
QmailMailbox* CurrentMailbox();
void RegisterMail();
