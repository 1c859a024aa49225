/*
 * Keeps the player's received mails, newest in slot 0, and the letters sent to each addressee, and
 * runs the screen that lists them. Start loads the stored lists once and asks for the scene; when
 * the scene reports its start, OnStart builds the row sprites, and from then on clicks open a mail
 * or a writer. The mode decides who gets a message: the open writer, the open mail or the list
 * itself. Leave turns the sent letters into new mails, stores the result and goes back to the
 * personal space.
 */
#include "personal/mail/mailbox.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "framework/scene/module_state.h"
#include "framework/scene_client/module_random.h"
#include "framework/scene_client/shared_names.h"
#include "framework/shell/scene_classes.h"
#include "host/file_io_client.h"
#include "personal/hub/personal_activity.h"
#include "personal/hub/personal_names.h"
#include "personal/hub/personal_space_hub.h"
#include "personal/mail/mail_data.h"
#include "personal/mail/mail_names.h"
#include "personal/mail/mail_reader.h"
#include "personal/mail/mail_writer.h"
#include "wire/edict_chain.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/typed_entries.h"

namespace {
namespace mn = mailname;
namespace hk = hostkey;

// Bound by reference instead of copied, so the value is read at the time of use and not during
// static initialization, when the other file's names may not be set yet.
const NameAtom& BackButton = personal_names::BackButton;
const NameAtom& PrintButton = personal_names::PrintButton;
const NameAtom WriteButton = KoNameGet("WriteButton");
const NameAtom SpeakButton = KoNameGet("SpeakButton");
const NameAtom SendButton = KoNameGet("SendButton");
const NameAtom EnvelopeSprite = KoNameGet("EnvelopeSprite");
const NameAtom HeadDict = KoNameGet("HeadDict");
const NameAtom TextFrom = KoNameGet("TextFrom");
const NameAtom TextSubject = KoNameGet("TextSubject");

// The stored form.
const NameAtom MAILBOX = KoNameGet("MAILBOX");
const NameAtom WELCOME = KoNameGet("WELCOME");
const NameAtom LETTERINDEX = KoNameGet("LETTERINDEX");
const NameAtom SUBJECTINDEX = KoNameGet("SUBJECTINDEX");
const NameAtom& PERSON = names::PERSON;
const NameAtom READ = KoNameGet("READ");

constexpr std::int32_t kIdlePromptEvery = 15;
constexpr std::int32_t kIdlePromptsUntil = 45;
constexpr std::int32_t kWriteChance = 51;
// A stored list longer than this is read only so far: it can only come from a damaged file.
constexpr std::int32_t kMostStoredLetters = 1000;

// The format must take exactly one int. Text beyond 31 characters would be cut, which could make
// two different names equal, so formats have to stay short.
NameAtom Numbered(const char* format, int a) {
    char text[32];
    std::snprintf(text, sizeof text, format, a);
    return KoNameGet(text);
}
// The two numbers are joined without a separator: addressee 1 and letter 12 give LETTER112. This
// stays unambiguous because the addressee has a single digit; with ten or more addressees, 11 and
// 2 would give the same key.
NameAtom Numbered2(const char* format, int a, int b) {
    char text[32];
    std::snprintf(text, sizeof text, format, a, b);
    return KoNameGet(text);
}

// A null record, a missing key and an entry of another type are read as 0, so a damaged or older
// store loads with defaults. Callers cannot tell a stored 0 from a missing one.
std::int32_t LongOf(const EDictInterface* record, NameAtom key) {
    return record != nullptr && EntryType(*record, key) == kEDictLong ? record->GetLong(key) : 0;
}
NameAtom NameOf(const EDictInterface* record, NameAtom key) {
    return record != nullptr && EntryType(*record, key) == kEDictName ? record->GetName(key) : 0;
}
// Flags are checked against the long type before they are read; anything else counts as false. For
// WELCOME this means that an empty store leads to the welcome mail.
bool BoolOf(const EDictInterface* record, NameAtom key) {
    return record != nullptr && EntryType(*record, key) == kEDictLong && record->GetBool(key);
}

// Reads back what WriteItem wrote, so the keys in the two functions must stay the same. Fields
// that are missing become 0.
QmailMailItem ReadItem(const EDictInterface* record) {
    QmailMailItem item;
    item.letterIndex = LongOf(record, LETTERINDEX);
    item.subjectIndex = LongOf(record, SUBJECTINDEX);
    for (int i = 0; i < QmailMailItem::kResponses; ++i) {
        item.responseLists[static_cast<std::size_t>(i)] = NameOf(record, Numbered("RESPONSEDICT%d", i));
        item.responses[static_cast<std::size_t>(i)] = LongOf(record, Numbered("RESPONSE%d", i));
    }
    return item;
}

void WriteItem(EDictInterface& record, const QmailMailItem& item) {
    record.SetLong(LETTERINDEX, item.letterIndex);
    record.SetLong(SUBJECTINDEX, item.subjectIndex);
    for (int i = 0; i < QmailMailItem::kResponses; ++i) {
        record.SetName(Numbered("RESPONSEDICT%d", i), item.responseLists[static_cast<std::size_t>(i)]);
        record.SetLong(Numbered("RESPONSE%d", i), item.responses[static_cast<std::size_t>(i)]);
    }
}

// Accepts the two special senders as well as the addressees from 0 up. A person outside these is
// refused before it can be used as a table row in RebuildRows.
bool ValidPerson(std::int32_t person) {
    return person == kWelcomePerson || person == kThankYouPerson || (person >= 0 && person < kAddressees);
}

// The student's folder through a new file handle: false when it cannot be entered.
bool EnterStudentFolder(FileIOClient& files) {
    const char* product = KoNameGetString(TheModule.studentProduct);
    const char* folder = KoNameGetString(TheModule.studentFolder);
    // The names are checked for null before their first character is looked at, and an empty one
    // ends the attempt before any directory change.
    if (!files.IsValid() || product == nullptr || folder == nullptr || *product == '\0' || *folder == '\0')
        return false;
    return files.ChangeDirectory(product, true, true) && files.ChangeDirectory(folder, false, true);
}

// Does not own the mailbox. RegisterMail sets it and the destructor clears it.
QmailMailbox* theMailbox = nullptr;

}  // namespace

QmailMailbox::QmailMailbox() : client_(std::make_unique<older::SceneClient>()) {}

QmailMailbox::~QmailMailbox() {
    // Another mailbox may have been registered since, and its pointer must not be cleared.
    if (theMailbox == this) theMailbox = nullptr;
}

// The pointer stays owned by the mailbox and is good only until AddMail pushes that mail out of
// the last slot.
QmailReader* QmailMailbox::mail(int slot) const {
    if (slot < 0 || slot >= count_) return nullptr;
    return mails_[static_cast<std::size_t>(slot)].get();
}

void QmailMailbox::Load() {
    // Later visits in the same run keep the lists in memory; a second load would add the stored
    // mails on top of those already there.
    if (loaded_) return;
    loaded_ = true;
    // The sprite names have to be set before LoadFrom, because AddMail calls RebuildRows, which
    // looks up the heads in headDictionary.
    sprites_.back = MailDataName(mn::QM_DATA, BackButton);
    sprites_.print = MailDataName(mn::QM_DATA, PrintButton);
    sprites_.write = MailDataName(mn::QM_DATA, WriteButton);
    sprites_.speak = MailDataName(mn::QM_DATA, SpeakButton);
    sprites_.send = MailDataName(mn::QM_DATA, SendButton);
    sprites_.envelope = MailDataName(mn::QM_DATA, EnvelopeSprite);
    sprites_.headDictionary = MailDataName(mn::QM_DATA, HeadDict);
    sprites_.textFrom = MailDataName(mn::QM_DATA, TextFrom);
    sprites_.textSubject = MailDataName(mn::QM_DATA, TextSubject);
    messagePort_ = MailDataName(mn::dPersonalSpace, mn::SCENEPORT);

    const EDictInterface* stored = nullptr;
    FileIOClient files;
    // If writing is off, the folder cannot be entered or the file is absent or unreadable, stored
    // remains null and LoadFrom starts a new mailbox.
    if (TheModule.writeToFile && EnterStudentFolder(files)) {
        bool exists = false;
        EDictInterface* read = nullptr;
        if (files.FileExists(kStoreFile, &exists) && exists && files.ReadDictFromFile(&read, kStoreFile))
            stored = read;
    }
    LoadFrom(stored);
}

void QmailMailbox::LoadFrom(const EDictInterface* stored) {
    // A count from a damaged file is brought into range: -3 becomes 0, and a count above kSlots
    // becomes kSlots.
    const std::int32_t n = std::clamp<std::int32_t>(LongOf(stored, MAILBOX), 0, kSlots);
    welcomed_ = BoolOf(stored, WELCOME);
    // The welcome mail goes in before the stored ones, so it ends up below them. The flag is
    // stored with the mailbox, so it is not sent again on the next run.
    if (!welcomed_) {
        welcomed_ = true;
        AddMail(kWelcomePerson, QmailMailItem{});
    }
    // Runs backwards because AddMail inserts at the top. With three mails, MAIL2, MAIL1 and MAIL0
    // are added in that order and MAIL0 ends in slot 0 again.
    for (std::int32_t k = n - 1; k >= 0; --k) {
        const EDictInterface* record = SubRecord(stored, Numbered("MAIL%d", k));
        if (record == nullptr) continue;
        const std::int32_t person = LongOf(record, PERSON);
        // A bad record is skipped without giving up the rest; the next Store numbers the remaining
        // mails without the gap.
        if (!ValidPerson(person)) continue;
        AddMail(person, ReadItem(record));
        // The mail just added is in slot 0, whatever k is.
        mails_[0]->SetRead(BoolOf(record, READ));
    }
    for (int a = 0; a < kAddressees; ++a) {
        auto& list = sent_[static_cast<std::size_t>(a)];
        list.clear();
        const std::int32_t count =
            std::clamp<std::int32_t>(LongOf(stored, Numbered("NUMLETTER%d", a)), 0, kMostStoredLetters);
        for (std::int32_t i = 0; i < count; ++i) {
            const EDictInterface* record = SubRecord(stored, Numbered2("LETTER%d%d", a, i));
            // Letters are stored with consecutive numbers, so the first missing one ends the list.
            if (record == nullptr) break;
            list.push_back(ReadItem(record));
        }
    }
}

// The record receives entries made from raw pointers to the child records. The children are
// therefore handed to the caller, who must keep them until the record has been written.
void QmailMailbox::StoreTo(EDictInterface& record, std::vector<std::unique_ptr<EDictChain>>& children) const {
    for (int i = 0; i < count_; ++i) {
        auto child = std::make_unique<EDictChain>();
        WriteItem(*child, items_[static_cast<std::size_t>(i)]);
        child->SetLong(PERSON, mails_[static_cast<std::size_t>(i)]->person());
        child->SetBool(READ, mails_[static_cast<std::size_t>(i)]->read());
        record.SetDict(Numbered("MAIL%d", i), DictEntryFromObject(child.get()));
        // Moving the unique_ptr does not move the child itself, so the entry set just before still
        // points to it.
        children.push_back(std::move(child));
    }
    record.SetLong(MAILBOX, count_);
    record.SetBool(WELCOME, welcomed_);
    for (int a = 0; a < kAddressees; ++a) {
        const auto& list = sent_[static_cast<std::size_t>(a)];
        for (std::size_t i = 0; i < list.size(); ++i) {
            auto child = std::make_unique<EDictChain>();
            WriteItem(*child, list[i]);
            record.SetDict(Numbered2("LETTER%d%d", a, static_cast<int>(i)), DictEntryFromObject(child.get()));
            children.push_back(std::move(child));
        }
        record.SetLong(Numbered("NUMLETTER%d", a), static_cast<std::int32_t>(list.size()));
    }
}

void QmailMailbox::Store() {
    // Before Load the lists are empty, and writing them would replace the stored mailbox with
    // nothing.
    if (!loaded_ || !TheModule.writeToFile) return;
    FileIOClient files;
    if (!EnterStudentFolder(files)) return;
    EDictChain record;
    std::vector<std::unique_ptr<EDictChain>> children;
    StoreTo(record, children);
    files.WriteDictToFile(&record, kStoreFile);
}

// Puts a new mail in slot 0 and moves the others down, dropping the oldest when the slots are
// full. mails_ and items_ are parallel arrays and must be shifted together.
void QmailMailbox::AddMail(std::int32_t person, const QmailMailItem& item) {
    QmailMailItem composed = item;
    auto reader = std::make_unique<QmailReader>(person, composed, *this);
    if (count_ == kSlots) {
        // The mail about to be deleted may be the one last opened; openMail_ must not be left
        // pointing to it.
        if (openMail_ == mails_[kSlots - 1].get()) openMail_ = nullptr;
        mails_[kSlots - 1].reset();
        --count_;
    }
    // Works from the end so that no entry is overwritten before it has moved: with three mails, 2
    // goes to 3, then 1 to 2, then 0 to 1. The reader objects stay where they are in memory, so
    // openMail_ remains valid.
    for (int i = count_; i > 0; --i) {
        mails_[static_cast<std::size_t>(i)] = std::move(mails_[static_cast<std::size_t>(i - 1)]);
        items_[static_cast<std::size_t>(i)] = items_[static_cast<std::size_t>(i - 1)];
    }
    mails_[0] = std::move(reader);
    items_[0] = composed;
    ++count_;
    RebuildRows();
}

// Refreshes the head, sender and subject for each slot in use, since an insertion shifts them. The
// names of sprite copies are left alone; OnStart makes those.
void QmailMailbox::RebuildRows() {
    for (int i = 0; i < count_; ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        const QmailReader& mail = *mails_[static_cast<std::size_t>(i)];
        const std::int32_t person = mail.person();
        // The thank-you mail has no head, marked by 0, which OnStart and HideRows skip. The
        // welcome mail takes head row 0, the same as addressee 0.
        row.head = person == kThankYouPerson ? 0
                                             : MailRowName(sprites_.headDictionary, mn::SPRITE,
                                                           person == kWelcomePerson ? 0 : person);
        row.sender = mail.sender();
        row.subject = mail.subject();
    }
}

void QmailMailbox::FileLetter(std::int32_t addressee, const QmailMailItem& item) {
    // An addressee out of range goes to the nearest list, so -1 is filed under 0.
    sent_[static_cast<std::size_t>(std::clamp<std::int32_t>(addressee, 0, kAddressees - 1))].push_back(item);
    // A sent letter is kept at once, so that it is not lost when the run ends before the visit does.
    Store();
}

// Turns each sent letter into a mail from its addressee and empties the lists, so a letter is
// answered once. Later addressees land above earlier ones, and the thank-you mail is added last to
// be on top. With more letters than slots, the first ones added drop out again.
void QmailMailbox::Refill(bool thankYou) {
    for (int a = 0; a < kAddressees; ++a) {
        for (const QmailMailItem& letter : sent_[static_cast<std::size_t>(a)]) AddMail(a, letter);
        sent_[static_cast<std::size_t>(a)].clear();
    }
    if (thankYou) AddMail(kThankYouPerson, QmailMailItem{});
}

// Prepares a visit. The rows are not built here but in OnStart, once the scene says it has
// started.
void QmailMailbox::Start() {
    Load();
    mode_ = kMailboxMode;
    client_->LoadScene(mn::Qmail, older::SceneClient::kSendNow);
    done_ = 0;
    idleTicks_ = 0;
    writerFirstVisit = WriterIntroDue();
}

// Sets the state for reading from the given sentence and stops a sequence that is still running.
// Nothing is spoken from here; the caller starts the sound.
void QmailMailbox::BeginReadingAloud(std::int32_t firstSentence) {
    client_->PlayFxInScene(0, sprites_.speak, mn::down);
    sentenceIndex = firstSentence;
    readingAloud = true;
    client_->ColorTextAtIndexInScene(mn::SpQmailTextLetter, 1, 0, 255, 0, 0);
    client_->ColorTextAtIndexInScene(mn::SpQmailTextLetter, 2, 0, 255, 0, 0);
    if (player_.IsRunning()) player_.Stop();
}

// Shows the wait cursor and hides the toolbar so that it is not on the printed page. EndPrinting
// has to follow to undo both.
void QmailMailbox::PrintScreen() {
    client_->SetCursor(client_->GetScenePort(), hk::CURSORWAIT, 0);
    if (PersonalSpaceHub* hub = CurrentHub()) hub->SetToolbarVisible(client_->GetScenePort(), false);
    client_->PrintScreen();
}

void QmailMailbox::EndPrinting() {
    client_->SetCursor(client_->GetScenePort(), hk::CURSORARROW, 0);
    if (PersonalSpaceHub* hub = CurrentHub()) hub->SetToolbarVisible(client_->GetScenePort(), true);
}

// Silences the whole scene, so other sounds playing at that moment end too.
void QmailMailbox::StopReadingAloud() {
    readingAloud = false;
    player_.Stop();
    client_->StopAllSoundsInScene();
}

bool QmailMailbox::OnMessage(EDict* msg) {
    if (msg == nullptr) return false;
    // The player sees the message first in each mode, because its sequence may be running while a
    // letter or the writer is open.
    player_.HandleMessage(msg);
    if (mode_ == kWriterMode && writer_) {
        // The writer never deletes itself: once it has closed, it goes here, after its handler.
        if (writer_->OnMessage(msg) == QmailWriter::Result::kClosed) writer_.reset();
        return false;
    }
    // While a mail is open it takes the messages and the list sees none, so clicks on hidden rows
    // and idle prompts do not occur.
    if (mode_ == kReaderMode && openMail_ != nullptr) {
        openMail_->OnMessage(msg);
        return false;
    }
    switch (EDictGetMsg(msg)) {
        case hostmsg::kStart:
            OnStart();
            break;
        case hostmsg::kFinished:
            // Ends the highlight that OnIdleSecond put on the write button, once the spoken prompt
            // is over.
            if (EDictGetName(msg, hk::NAME) == mn::SndQMailDialog && EDictGetName(msg, hk::FX) == mn::Write)
                client_->PlayFxInScene(0, sprites_.write, mn::up);
            break;
        case hostmsg::kClick:
            OnClick(msg);
            break;
        case hostmsg::kTick:
            OnIdleSecond();
            break;
        default:
            break;
    }
    return false;
}

void QmailMailbox::OnStart() {
    mode_ = kMailboxMode;
    readingAloud = false;
    const NameAtom port = client_->GetScenePort();
    if (PersonalSpaceHub* hub = CurrentHub()) hub->ShowToolbar(port);
    client_->LoadSpriteInactiveInScene(mn::SndQmailSndFX, 0);
    client_->LoadSpriteInactiveInScene(mn::SndQMailDialog, 0);
    for (int i = 0; i < count_; ++i) {
        Row& row = rows_[static_cast<std::size_t>(i)];
        // The same sprite is loaded once per row, so each copy needs a unique name to be moved,
        // hidden and recognized in OnClick.
        row.envelopeCopy = KoNameGetUnique();
        row.headCopy = row.head != 0 ? KoNameGetUnique() : 0;
        row.senderCopy = KoNameGetUnique();
        row.subjectCopy = KoNameGetUnique();
        client_->LoadSpriteNow(port, sprites_.envelope, row.envelopeCopy);
        if (row.headCopy != 0) client_->LoadSpriteNow(port, row.head, row.headCopy);
        client_->LoadSpriteNow(port, sprites_.textFrom, row.senderCopy);
        client_->LoadSpriteNow(port, sprites_.textSubject, row.subjectCopy);
        client_->MoveSpriteToLocationNow(port, row.envelopeCopy, Numbered("EnvLocation%d", i));
        if (row.headCopy != 0)
            client_->MoveSpriteToLocationNow(port, row.headCopy, Numbered("HeadLocation%d", i));
        client_->MoveSpriteToLocationNow(port, row.senderCopy, Numbered("FromLocation%d", i));
        client_->MoveSpriteToLocationNow(port, row.subjectCopy, Numbered("SubjectLocation%d", i));
        client_->SetTextInScene(row.senderCopy, row.sender.c_str(), 0);
        client_->SetTextInScene(row.subjectCopy, row.subject.c_str(), 0);
        if (mails_[static_cast<std::size_t>(i)]->read())
            client_->PlayFxInScene(0, row.envelopeCopy, mn::open);
    }
    // Comes last, so that the rows are loaded, placed and filled before the scene plays.
    client_->PlayScene(0);
}

void QmailMailbox::OnClick(const EDict* msg) {
    // A click anywhere restarts the idle count and cuts off a spoken prompt, even when it hits
    // nothing of use.
    idleTicks_ = 0;
    client_->StopSoundInScene(mn::SndQMailDialog);
    const NameAtom sprite = EDictGetName(msg, hk::NAME);
    if (sprite == 0) return;
    if (sprite == sprites_.back) {
        Leave();
        return;
    }
    if (sprite == sprites_.write) {
        OpenWriter();
        return;
    }
    for (int i = 0; i < count_; ++i) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        // OnStart names the copies from row 0 up, so the first row without an envelope copy ends
        // the search.
        if (row.envelopeCopy == 0) break;
        if (sprite == row.envelopeCopy || (row.headCopy != 0 && sprite == row.headCopy)) {
            client_->PlayFxInScene(0, mn::SndQmailSndFX, mn::Envelope);
            OpenMail(i);
            return;
        }
        if (sprite == row.senderCopy || sprite == row.subjectCopy) {
            // The line clicked names the mail (from 1); only a line of a filled row opens one.
            if (!EDictHas(msg, mn::INDEX)) return;
            const std::int32_t line = EDictGetLong(msg, mn::LINE);
            if (line >= 1 && line <= count_) OpenMail(line - 1);
            return;
        }
    }
}

void QmailMailbox::Leave() {
    done_ = 1;
    // The post comes while the player is away: the letters sent are answered.
    int returned = 0;
    // Counted before Refill, which empties the lists.
    for (const auto& list : sent_) returned += static_cast<int>(list.size());
    if (returned > 0) Refill(returned >= kThankYouAfter);
    // Follows Refill, so the file holds the new mails and empty sent lists. It also runs when
    // nothing was sent, to keep the read marks.
    Store();
    client_->UnloadScene(mn::Qmail, 0);
    client_->LoadScene(scene_names::PersonalSpace, older::SceneClient::kSendNow);
}

void QmailMailbox::OnIdleSecond() {
    ++idleTicks_;
    if (!IsIdlePrompt(idleTicks_, kIdlePromptEvery, kIdlePromptsUntil)) return;
    // Remainders 0 to 50 choose the writing prompt, 51 cases in 100; 51 to 99 choose the reading
    // prompt.
    if (ModuleRandom() % 100 < kWriteChance) {
        client_->PlayFxInScene(0, mn::SndQMailDialog, mn::Write);
        client_->PlayFxInScene(0, sprites_.write, mn::highlight);
    } else {
        client_->PlayFxInScene(0, mn::SndQMailDialog, mn::Read);
    }
}

// The copies are hidden, not unloaded, so ShowRows can bring them back under the same names.
void QmailMailbox::HideRows() {
    client_->SetVisibleNowInScene(sprites_.back, false, 0);
    client_->SetVisibleNowInScene(sprites_.write, false, 0);
    for (int i = 0; i < count_; ++i) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        for (const NameAtom copy : {row.envelopeCopy, row.headCopy, row.senderCopy, row.subjectCopy})
            if (copy != 0) client_->SetVisibleNowInScene(copy, false, 0);
    }
}

// Does not clear openMail_; the change of mode is what keeps further messages away from it.
void QmailMailbox::ReturnToRows() {
    mode_ = kMailboxMode;
    client_->SetVisibleNowInScene(mn::SpQmailTextLetter, false, 0);
    client_->SetVisibleNowInScene(sprites_.print, false, 0);
    ShowRows();
}

void QmailMailbox::ShowRows() {
    client_->SetVisibleNowInScene(sprites_.back, true, 0);
    client_->SetVisibleNowInScene(sprites_.write, true, 0);
    for (int i = 0; i < count_; ++i) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        if (row.envelopeCopy == 0) continue;
        client_->SetVisibleNowInScene(row.envelopeCopy, true, 0);
        // Played again because a mail may have been read since OnStart drew its envelope closed.
        if (mails_[static_cast<std::size_t>(i)]->read())
            client_->PlayFxInScene(0, row.envelopeCopy, mn::open);
        for (const NameAtom copy : {row.headCopy, row.senderCopy, row.subjectCopy})
            if (copy != 0) client_->SetVisibleNowInScene(copy, true, 0);
    }
}

void QmailMailbox::OpenMail(int slot) {
    QmailReader* mail = this->mail(slot);
    // An empty slot is refused before the mode changes, so the list stays usable.
    if (mail == nullptr) return;
    mode_ = kReaderMode;
    HideRows();
    openMail_ = mail;
    mail->ShowLetter();
}

void QmailMailbox::OpenWriter() {
    const std::int32_t templates = MailRows(mn::QM_DATA);
    // Without templates the list stays as it is; this also keeps the remainder below from dividing
    // by zero.
    if (templates <= 0) return;
    const std::int32_t index = ModuleRandom() % templates;
    mode_ = kWriterMode;
    HideRows();
    // The writer is owned here until OnMessage sees it closed. It has to be in place before the
    // next message, since the mode already points to it.
    writer_ = std::make_unique<QmailWriter>(index, *this);
    writer_->Show();
}

// Null before RegisterMail and after the mailbox is destroyed, so callers must check.
QmailMailbox* CurrentMailbox() {
    return theMailbox;
}

void RegisterMail() {
    // Built on the first call and kept until the program ends, which lets the lists outlast a
    // single visit. A repeated call registers the same mailbox again.
    static QmailMailbox mailbox;
    theMailbox = &mailbox;
    SetPersonalMailbox(&mailbox);
}
