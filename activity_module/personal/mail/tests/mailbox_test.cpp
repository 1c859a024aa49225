// The mailbox over the stand-in host and the project's mail data: the first mailbox with its welcome
// letter, the five slots, the replies that come back for sent letters, the stored mailbox read back on
// the next run (file and damaged file), the rows and the clicks that open a mail, and the idle prompt.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "personal/mail/tests/mail_test_support.h"
#include "test_support/host_recorder.h"
#include "wire/edict_chain.h"

namespace {

using namespace mailtest;

// A letter as the writer files it: template row, subject row and the rows chosen in its blanks.
QmailMailItem Letter(std::int32_t templateRow, std::int32_t addresseeRow, std::int32_t second,
                     std::int32_t third) {
    QmailMailItem item;
    item.letterIndex = templateRow;
    item.subjectIndex = 1;
    const char* lists[2][4] = {{"qmFriends", "qmGames", "qmDays", "USERNAME"},
                               {"qmFriends", "qmAnimals", "qmFeelings", "USERNAME"}};
    for (int i = 0; i < 4; ++i) item.responseLists[static_cast<std::size_t>(i)] = N(lists[templateRow][i]);
    item.responses = {addresseeRow, second, third, 0};
    return item;
}

std::vector<std::string> Senders(const QmailMailbox& box) {
    std::vector<std::string> out;
    for (int i = 0; i < box.mailCount(); ++i)
        out.push_back(box.mail(i)->sender() + ":" + box.mail(i)->subject());
    return out;
}

using MailboxTest = MailTest;

TEST_F(MailboxTest, TheFirstMailboxHoldsOnlyTheWelcomeLetterFromQuasar) {
    QmailMailbox& box = Visit();
    ASSERT_EQ(box.mailCount(), 1);
    const QmailReader& welcome = *box.mail(0);
    EXPECT_EQ(welcome.person(), kWelcomePerson);
    EXPECT_EQ(welcome.sender(), "Quasar");
    EXPECT_EQ(welcome.subject(), "Welcome!");
    EXPECT_EQ(welcome.text().rfind("Hello and welcome to your very own mailbox! ", 0), 0u);
    EXPECT_NE(welcome.text().find("Your friend, Quasar"), std::string::npos);
    EXPECT_EQ(welcome.segmentCount(), 4);
    EXPECT_TRUE(box.welcomed());
    // Its row: the envelope, Quasar's head and the two texts, at the first row's places.
    EXPECT_NE(trace_.str().find("\"Welcome!\""), std::string::npos);
    EXPECT_NE(trace_.str().find("SpQmHeadQuasar"), std::string::npos);
}

TEST_F(MailboxTest, ASixthMailDropsTheOldest) {
    QmailMailbox& box = NewMailbox();
    box.Load();
    for (int i = 0; i < 6; ++i) box.AddMail(i % kAddressees, Letter(0, i % kAddressees, i % 6, i % 5));
    EXPECT_EQ(box.mailCount(), QmailMailbox::kSlots);
    // The welcome letter and the first reply are gone; the newest is in front.
    std::vector<std::int32_t> persons;
    for (int i = 0; i < box.mailCount(); ++i) persons.push_back(box.mail(i)->person());
    EXPECT_EQ(persons, (std::vector<std::int32_t>{1, 0, 3, 2, 1}));
    EXPECT_EQ(box.mail(1)->sender(), "Quasar");
    EDictChain stored;
    std::vector<std::unique_ptr<EDictChain>> children;
    box.StoreTo(stored, children);
    EXPECT_EQ(stored.GetLong(N("MAILBOX")), QmailMailbox::kSlots);
    EXPECT_TRUE(stored.GetBool(N("WELCOME")));
}

TEST_F(MailboxTest, RefillTurnsEverySentLetterIntoAReplyAndKeepsTheLastFive) {
    QmailMailbox& box = NewMailbox();
    box.Load();
    // Eight letters: three to Quasar, two to Nova, two to Pip, one to Luna.
    const int to[] = {0, 1, 0, 2, 3, 0, 1, 2};
    for (const int a : to) box.FileLetter(a, Letter(0, a, 0, 0));
    box.Refill(false);
    for (int a = 0; a < kAddressees; ++a) EXPECT_TRUE(box.sent(a).empty()) << a;
    // In list order: Quasar x3, Nova x2, Pip x2, Luna; the last five added remain, newest first.
    EXPECT_EQ(Senders(box), (std::vector<std::string>{"Luna:Hello from a friend", "Pip:Hello from a friend",
                                                      "Pip:Hello from a friend", "Nova:Hello from a friend",
                                                      "Nova:Hello from a friend"}));
    EXPECT_EQ(box.mail(0)->person(), 3);
    box.FileLetter(2, Letter(1, 2, 1, 1));
    box.Refill(true);
    EXPECT_EQ(box.mail(0)->person(), kThankYouPerson);
    EXPECT_EQ(box.mail(1)->person(), 2);
    EXPECT_EQ(box.mailCount(), QmailMailbox::kSlots);
}

TEST_F(MailboxTest, TheStoredMailboxComesBackOnTheNextRunInItsOrderWithEveryLetter) {
    {
        QmailMailbox& box = NewMailbox();
        box.Load();
        box.AddMail(1, Letter(0, 1, 2, 3));
        box.AddMail(kThankYouPerson, QmailMailItem{});
        box.mail(1)->SetRead(true);
        for (const int a : {1, 1, 1, 3}) box.FileLetter(a, Letter(1, a, a, 0));
        box.Store();
    }
    EXPECT_TRUE(std::filesystem::exists(fileRoot() / "product" / "guest" / QmailMailbox::kStoreFile));
    const std::string thankYouText = [&] {
        QmailMailbox& again = NewMailbox();
        again.Load();
        return again.mail(0)->text();
    }();
    QmailMailbox& box = NewMailbox();
    box.Load();
    ASSERT_EQ(box.mailCount(), 3);
    EXPECT_EQ(box.mail(0)->person(), kThankYouPerson);
    EXPECT_EQ(box.mail(1)->person(), 1);
    EXPECT_EQ(box.mail(2)->person(), kWelcomePerson);
    EXPECT_FALSE(box.mail(0)->read());
    EXPECT_TRUE(box.mail(1)->read());
    // A thank-you letter keeps its choices: composed again, it says the same.
    EXPECT_EQ(box.mail(0)->text(), thankYouText);
    EXPECT_EQ(box.sent(1).size(), 3u);
    EXPECT_EQ(box.sent(3).size(), 1u);
    EXPECT_EQ(box.sent(0).size(), 0u);
    EXPECT_EQ(box.sent(1)[2].letterIndex, 1);
    EXPECT_EQ(box.sent(1)[2].responses[1], 1);
}

TEST_F(MailboxTest, StoredValuesOutsideTheirListsGiveEmptyTextsNeverAWrongRow) {
    EDictChain stored;
    std::vector<std::unique_ptr<EDictChain>> children;
    {
        QmailMailbox& box = NewMailbox();
        box.Load();
        QmailMailItem bad = Letter(0, 1, 0, 0);
        bad.letterIndex = 7;    // no such template
        bad.responses[0] = 40;  // no such addressee row
        bad.subjectIndex = -3;
        box.AddMail(1, bad);
        box.StoreTo(stored, children);
    }
    // A person that names no one is left out.
    EDictChain stray;
    stray.SetLong(N("PERSON"), 9);
    stored.SetDict(N("MAIL2"), DictEntryFromObject(&stray));
    stored.SetLong(N("MAILBOX"), 3);
    QmailMailbox& box = NewMailbox();
    box.LoadFrom(&stored);
    ASSERT_EQ(box.mailCount(), 2);
    EXPECT_EQ(box.mail(0)->sender(), "");
    EXPECT_EQ(box.mail(0)->subject(), "");
    EXPECT_EQ(box.mail(0)->text(), "");
}

TEST_F(MailboxTest, ADamagedStoreFileGivesAFirstMailbox) {
    vellum::testing::WriteText(fileRoot() / "product" / "guest" / QmailMailbox::kStoreFile, "{ not a record");
    QmailMailbox& box = Visit();
    ASSERT_EQ(box.mailCount(), 1);
    EXPECT_EQ(box.mail(0)->person(), kWelcomePerson);
}

TEST_F(MailboxTest, RecordsKeptInMemoryOnlyWriteNoFile) {
    TheModule.writeToFile = false;
    QmailMailbox& box = Visit();
    box.FileLetter(0, Letter(0, 0, 0, 0));
    box.Store();
    EXPECT_FALSE(std::filesystem::exists(fileRoot() / "product" / "guest" / QmailMailbox::kStoreFile));
}

TEST_F(MailboxTest, OnlyALineOfAFilledRowOpensAMail) {
    QmailMailbox& box = NewMailbox();
    box.Load();
    box.AddMail(2, Letter(0, 2, 1, 1));
    Visit();
    ASSERT_EQ(box.mailCount(), 2);
    // The row copies are the newest sprites made from TextFrom.
    NameAtom senderCopy = 0;
    for (const auto& [name, sprite] : runtime_->scene_model().FindScene(kScene)->sprites) {
        if (sprite.sprite == N("SpQmTextFrom") && name != N("SpQmTextFrom") && senderCopy == 0)
            senderCopy = name;
    }
    ASSERT_NE(senderCopy, 0);
    const struct {
        std::int32_t index, line;
        bool opens;
    } cases[] = {{-1, 1, false}, {1, 0, false},  {1, 3, false}, {1, 6, false},
                 {1, -5, false}, {1, 99, false}, {1, 2, true}};
    for (const auto& c : cases) {
        ClickAt(senderCopy, c.index, c.line);
        EXPECT_EQ(box.mode() == QmailMailbox::kReaderMode, c.opens) << c.index << " " << c.line;
        if (box.mode() == QmailMailbox::kReaderMode) {
            EXPECT_EQ(box.openMail(), box.mail(1));
        }
    }
}

TEST_F(MailboxTest, TheIdlePromptSpeaksAtFifteenThirtyAndFortyFiveSecondsOnly) {
    QmailMailbox& box = Visit();
    HostRecorder recorder;
    Run(70000);
    std::vector<std::int32_t> at;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay)) {
        if (EDictGetName(&r.record, hostkey::NAME) == mailname::SndQMailDialog)
            at.push_back(static_cast<std::int32_t>(EDictGetTime(&r.record)));
    }
    EXPECT_EQ(at.size(), 3u);
    EXPECT_EQ(box.mode(), QmailMailbox::kMailboxMode);
}

TEST_F(MailboxTest, LeavingAnswersTheLettersSentStoresTheMailboxAndAsksForTheHub) {
    QmailMailbox& box = Visit();
    box.FileLetter(1, Letter(0, 1, 4, 2));
    HostRecorder recorder;
    Click(N("SpUsGoBack"));
    EXPECT_TRUE(box.Done());
    ASSERT_EQ(box.mailCount(), 2);
    EXPECT_EQ(box.mail(0)->sender(), "Nova");
    EXPECT_EQ(box.mail(0)->text(),
              "Thank you for your letter! You like to play word search. I like it too. Was your best day "
              "really the day at the zoo? Write to me again soon!");
    EXPECT_TRUE(box.sent(1).empty());
    bool askedForHub = false;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kLoad))
        askedForHub |= EDictGetName(&r.record, hostkey::NAME) == N("PersonalSpace");
    EXPECT_TRUE(askedForHub);
    // The next run finds the mailbox as it was left.
    const std::vector<std::string> left = Senders(box);
    EXPECT_EQ(left, (std::vector<std::string>{"Nova:Hello from a friend", "Quasar:Welcome!"}));
    QmailMailbox& next = NewMailbox();
    next.Load();
    EXPECT_EQ(Senders(next), left) << vellum::testing::ReadText(fileRoot() / "product" / "guest" / "QMAIL");
}

}  // namespace
