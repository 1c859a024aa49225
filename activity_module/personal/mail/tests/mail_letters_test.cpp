// The mail reader and the mail writer over the stand-in host and the project's mail data: composing
// replies and fixed letters, reading aloud on the sequence player with the sentences coloured, the
// writer's blanks, choice lists, idle prompts and sending, and the writer's end inside its own handler.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scene_client/module_random.h"
#include "personal/mail/tests/mail_test_support.h"
#include "test_support/host_recorder.h"
#include "test_support/request_text.h"

namespace {

using namespace mailtest;
namespace mn = mailname;

using MailReaderTest = MailTest;
using MailWriterTest = MailTest;

QmailMailItem ReplyTo(std::int32_t addresseeRow) {
    QmailMailItem item;
    item.letterIndex = 1;  // "Hello ...! Today I saw ... and it made me feel ..."
    item.responseLists = {N("qmFriends"), N("qmAnimals"), N("qmFeelings"), N("USERNAME")};
    item.responses = {addresseeRow, 3, 2, 0};
    return item;
}

TEST_F(MailReaderTest, AReplyComesFromTheAddresseeOfTheFirstBlankWithTheChoicesInIt) {
    QmailMailbox& box = NewMailbox();
    box.Load();
    box.AddMail(1, ReplyTo(1));
    const QmailReader& reply = *box.mail(0);
    EXPECT_EQ(reply.sender(), "Nova");
    EXPECT_EQ(reply.text(),
              "Hi there! I wish I could see a dancing bug too. It would make me feel a little bit "
              "scared as well. Bye for now!");
    // Each row's sound starts a sentence; each repeated choice is read after it.
    std::vector<std::string> segments;
    for (int i = 0; i < reply.segmentCount(); ++i)
        segments.push_back(std::string(reply.startsSentence(i) ? "+" : "") +
                           KoNameGetString(reply.segment(i)));
    EXPECT_EQ(segments, (std::vector<std::string>{"+SndQmRWish", "SndQmDancingBug", "+SndQmRFeel",
                                                  "SndQmBitScared", "+SndQmRBye"}));
    Visit();
    EXPECT_NE(trace_.str().find("SpQmHeadNova"), std::string::npos);
}

TEST_F(MailReaderTest, AFixedLetterTakesItsRandomZeroListFromThePreviousChoiceAndKeepsItsChoices) {
    QmailMailbox& box = NewMailbox();
    box.Load();
    for (const std::uint32_t seed : {3u, 4u, 11u, 12u}) {
        SeedModuleRandom(seed);
        QmailMailItem item;
        QmailReader first(kThankYouPerson, item, box);
        EXPECT_EQ(item.letterIndex, 1);
        // Row 2's list is the one that row 1's topic picks: games after "games", animals after "animals".
        const std::string topic = MailPhrase(N("qmTopics"), item.responses[1]);
        EXPECT_EQ(item.responseLists[2], N(topic == "games" ? "qmGames" : "qmAnimals")) << seed;
        EXPECT_NE(first.text().find(MailPhrase(item.responseLists[2], item.responses[2])), std::string::npos);
        // The sender is the last row's choice; composing the stored item again says the same.
        EXPECT_EQ(first.sender(), MailPhrase(N("qmSigners"), item.responses[3]));
        QmailMailItem stored = item;
        QmailReader again(kThankYouPerson, stored, box);
        EXPECT_EQ(again.text(), first.text());
        EXPECT_EQ(again.subject(), first.subject());
        EXPECT_EQ(again.sender(), first.sender());
        // "NULL" sounds add no segment: the signer's row gives its name and "and friends".
        EXPECT_EQ(first.segmentCount(), 5);
    }
}

TEST_F(MailReaderTest, ReadingAloudPlaysEverySoundAndColoursOneSentenceAfterAnother) {
    QmailMailbox& box = NewMailbox();
    box.Load();
    box.AddMail(2, ReplyTo(2));
    Visit();
    ClickAt(N("SpQmEnvelope"), -1, -1);  // the template sprite is not a row: nothing opens
    EXPECT_EQ(box.mode(), QmailMailbox::kMailboxMode);
    NameAtom envelope = 0;
    for (const auto& [name, sprite] : runtime_->scene_model().FindScene(kScene)->sprites) {
        if (sprite.sprite == N("SpQmEnvelope") && name != N("SpQmEnvelope") && envelope == 0) envelope = name;
    }
    ASSERT_NE(envelope, 0);
    Click(envelope);
    ASSERT_EQ(box.mode(), QmailMailbox::kReaderMode);
    QmailReader* open = box.openMail();
    ASSERT_NE(open, nullptr);
    EXPECT_TRUE(open->read());
    EXPECT_EQ(TextOf(mn::SpQmailTextLetter), open->text());

    HostRecorder recorder;
    Click(N("SpQmSpeak"));
    EXPECT_TRUE(box.readingAloud);
    EXPECT_TRUE(box.player().IsRunning());
    Run(20000);
    // Every segment was loaded, said as "Word" and unloaded, in order; the sentences were coloured.
    std::vector<std::string> said;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay)) {
        if (EDictGetName(&r.record, hostkey::FX) == mn::Word)
            said.push_back(KoNameGetString(EDictGetName(&r.record, hostkey::NAME)));
    }
    EXPECT_EQ(said, (std::vector<std::string>{"SndQmRWish", "SndQmDancingBug", "SndQmRFeel", "SndQmBitScared",
                                              "SndQmRBye"}));
    EXPECT_EQ(box.sentenceIndex, 2);
    EXPECT_NE(trace_.str().find("SpQmailTextLetter colour 255,0,0 for sentence 2"), std::string::npos)
        << trace_.str();
    EXPECT_FALSE(box.readingAloud);
    EXPECT_FALSE(box.player().IsRunning());
}

TEST_F(MailReaderTest, BackWhileReadingStopsThePlayerAndTheSounds) {
    QmailMailbox& box = Visit();
    NameAtom envelope = 0;
    for (const auto& [name, sprite] : runtime_->scene_model().FindScene(kScene)->sprites) {
        if (sprite.sprite == N("SpQmEnvelope") && name != N("SpQmEnvelope")) envelope = name;
    }
    Click(envelope);
    Click(N("SpQmSpeak"));
    ASSERT_TRUE(box.player().IsRunning());
    HostRecorder recorder;
    Click(N("SpUsGoBack"));
    EXPECT_EQ(box.mode(), QmailMailbox::kMailboxMode);
    EXPECT_FALSE(box.readingAloud);
    EXPECT_FALSE(box.player().IsRunning());
    EXPECT_FALSE(Sprite(mn::SpQmailTextLetter)->visible);
    EXPECT_EQ(RequestTexts(recorder.Requests(hostmsg::kStopSound)).back(), "send Qmail 30056 ALLSOUNDS=1");
    // Nothing more is said once the player has stopped.
    recorder.Clear();
    Run(5000);
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay))
        EXPECT_NE(EDictGetName(&r.record, hostkey::FX), mn::Word);
}

TEST_F(MailReaderTest, PrintingTheLetterWritesAPageUnderTheFileRoot) {
    QmailMailbox& box = Visit();
    NameAtom envelope = 0;
    for (const auto& [name, sprite] : runtime_->scene_model().FindScene(kScene)->sprites) {
        if (sprite.sprite == N("SpQmEnvelope") && name != N("SpQmEnvelope")) envelope = name;
    }
    Click(envelope);
    Click(N("SpQmPrint"));
    Run(1000);
    const std::string page = vellum::testing::ReadText(fileRoot() / "printed" / "job-0001.txt");
    EXPECT_NE(page.find("Hello and welcome to your very own mailbox!"), std::string::npos) << page;
    EXPECT_TRUE(Sprite(N("SpQmPrint"))->visible);
    EXPECT_EQ(box.mode(), QmailMailbox::kReaderMode);
}

// The writer, opened by the write button with the module's random generator seeded to pick a template.
class WriterFixture : public MailTest {
  protected:
    QmailWriter& OpenWriter(std::int32_t templateRow) {
        QmailMailbox& box = Visit();
        // Templates are drawn with the module's generator: find a seed that draws this one.
        for (std::uint32_t seed = 1;; ++seed) {
            SeedModuleRandom(seed);
            if (ModuleRandom() % 2 == templateRow) {
                SeedModuleRandom(seed);
                break;
            }
        }
        Click(N("SpQmWrite"));
        EXPECT_EQ(box.mode(), QmailMailbox::kWriterMode);
        EXPECT_NE(box.openWriter(), nullptr);
        return *box.openWriter();
    }
    // Clicks blank `index` of the letter, then line `line` of the list.
    void Fill(std::int32_t index, std::int32_t line) {
        ClickAt(mn::SpQmailTextLetter, index, -1, 120, 140);
        ClickAt(mn::SpQmailTextChoices, -1, line);
    }
};

TEST_F(WriterFixture, TheLetterShowsItsBlanksAndAManyWordPhraseMovesTheLaterBlanks) {
    QmailWriter& writer = OpenWriter(0);
    EXPECT_EQ(writer.letterText(),
              "Dear _______, I like to play _______. My best day was _______. Love from ");
    EXPECT_FALSE(writer.allFilled());
    EXPECT_FALSE(Sprite(N("SpQmSend"))->interactive);
    Fill(2, 2);  // Nova
    Fill(7, 6);  // "hide and seek": two more words
    EXPECT_EQ(writer.segment(1).extraWords, 2);
    // The third blank was word 12; it is word 14 now: a click on 12 is on "seek." no more.
    ClickAt(mn::SpQmailTextLetter, 12, -1);
    EXPECT_FALSE(writer.choicesOpen());
    ClickAt(mn::SpQmailTextLetter, 9, -1);  // "seek" of the second blank: its list again
    EXPECT_TRUE(writer.choicesOpen());
    EXPECT_EQ(writer.currentSegment(), 1);
    ClickAt(mn::SpQmailTextChoices, -1, 6);
    ClickAt(mn::SpQmailTextLetter, 14, -1);
    EXPECT_TRUE(writer.choicesOpen());
    EXPECT_EQ(writer.currentSegment(), 2);
    ClickAt(mn::SpQmailTextChoices, -1, 1);
    EXPECT_TRUE(writer.allFilled());
    EXPECT_EQ(writer.promptStage(), 4);
    EXPECT_EQ(writer.letterText(),
              "Dear Nova, I like to play hide and seek. My best day was my birthday. Love from ");
    EXPECT_TRUE(Sprite(N("SpQmSend"))->interactive);
    EXPECT_TRUE(Sprite(N("SpQmSpeak"))->interactive);
}

TEST_F(WriterFixture, TheBoxIsShortForFivePhrasesAndLongForSixAndAPressChoosesItsLine) {
    QmailWriter& writer = OpenWriter(0);
    HostRecorder recorder;
    ClickAt(mn::SpQmailTextLetter, 12, -1);  // the days: five phrases
    EXPECT_EQ(Sprite(mn::SpQmailChoiceBox)->effect.fx, mn::shortBox);
    EXPECT_EQ(TextOf(mn::SpQmailTextChoices),
              "my birthday\na snowy day\nthe day at the zoo\na rainy Sunday\nthe first day of school\n");
    // The list stands beside the pointer (the click was at 100, 100), its box right behind it.
    EXPECT_EQ(Sprite(mn::SpQmailTextChoices)->x, 107);
    EXPECT_EQ(Sprite(mn::SpQmailTextChoices)->y, 106);
    EXPECT_EQ(Sprite(mn::SpQmailChoiceBox)->x, 100);
    // A press on line 3, then a click that the host reports on line 1: line 3 it is.
    EDict press = FreshRecord(hostmsg::kButtonDown);
    EDictSetName(&press, hostkey::NAME, mn::SpQmailTextChoices);
    EDictSetLong(&press, mn::LINE, 3);
    Deliver(press);
    ClickAt(mn::SpQmailTextChoices, -1, 1);
    EXPECT_EQ(writer.segment(2).blankText, "the day at the zoo");
    EXPECT_EQ(writer.segment(2).chosenRow, 2);
    // The phrase is spoken on the mailbox's player.
    Run(3000);
    bool spoken = false;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay))
        spoken |= EDictGetName(&r.record, hostkey::NAME) == N("SndQmZooDay");
    EXPECT_TRUE(spoken);
    ClickAt(mn::SpQmailTextLetter, 7, -1);  // the games: six phrases
    EXPECT_EQ(Sprite(mn::SpQmailChoiceBox)->effect.fx, mn::longBox);
    // A line below the list chooses nothing; a release closes the list.
    ClickAt(mn::SpQmailTextChoices, -1, 7);
    EXPECT_EQ(writer.segment(1).blankText, QmailWriter::kOpenBlank);
    Deliver(FreshRecord(hostmsg::kButtonUp));
    EXPECT_FALSE(writer.choicesOpen());
    EXPECT_FALSE(Sprite(mn::SpQmailTextChoices)->visible);
}

TEST_F(WriterFixture, SendFilesTheLetterUnderTheFirstBlanksAddresseeAndEndsTheWriter) {
    OpenWriter(1);
    QmailMailbox& box = *mailbox_;
    Fill(2, 3);  // Pip
    Fill(6, 1);  // "a purple gnat": the last blank moves from word 12 to 14
    Fill(14, 4);
    ASSERT_TRUE(box.openWriter()->allFilled());
    HostRecorder recorder;
    Click(N("SpQmSend"));
    EXPECT_EQ(box.openWriter(), nullptr);
    EXPECT_EQ(box.mode(), QmailMailbox::kMailboxMode);
    ASSERT_EQ(box.sent(2).size(), 1u);
    const QmailMailItem& letter = box.sent(2)[0];
    EXPECT_EQ(letter.letterIndex, 1);
    EXPECT_EQ(letter.responses[0], 2);
    EXPECT_EQ(letter.responses[1], 0);
    EXPECT_EQ(letter.responses[2], 3);
    EXPECT_EQ(letter.responseLists[1], N("qmAnimals"));
    EXPECT_EQ(letter.responseLists[3], N("USERNAME"));
    EXPECT_TRUE(Sprite(N("SpQmWrite"))->visible);
    bool said = false;
    for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay))
        said |= EDictGetName(&r.record, hostkey::FX) == mn::LetterSent;
    EXPECT_TRUE(said);
    // Stored at once: the next run has the letter waiting.
    QmailMailbox& next = NewMailbox();
    next.Load();
    EXPECT_EQ(next.sent(2).size(), 1u);
}

TEST_F(WriterFixture, SendBeforeEveryBlankIsFilledSendsNothing) {
    OpenWriter(0);
    QmailMailbox& box = *mailbox_;
    Fill(2, 1);
    Click(N("SpQmSend"));
    EXPECT_NE(box.openWriter(), nullptr);
    for (int a = 0; a < kAddressees; ++a) EXPECT_TRUE(box.sent(a).empty());
    Click(N("SpUsGoBack"));
    EXPECT_EQ(box.openWriter(), nullptr);
    EXPECT_EQ(box.mode(), QmailMailbox::kMailboxMode);
    // Messages after the writer has gone reach the mailbox alone.
    Run(2000);
    Click(N("SpQmWrite"));
    EXPECT_NE(box.openWriter(), nullptr);
}

TEST_F(WriterFixture, TheWritersIdlePromptsFollowItsStage) {
    OpenWriter(0);
    HostRecorder recorder;
    auto cues = [&recorder] {
        std::vector<std::string> out;
        for (const RecordedRecord& r : recorder.Requests(hostmsg::kPlay))
            if (EDictGetName(&r.record, hostkey::NAME) == mn::SndQMailDialog)
                out.push_back(KoNameGetString(EDictGetName(&r.record, hostkey::FX)));
        return out;
    };
    Run(90000);
    EXPECT_EQ(cues(), (std::vector<std::string>{"Idle", "Idle", "Idle", "Idle"}));  // 15, 25, 50, 75
    recorder.Clear();
    ClickAt(mn::SpQmailTextLetter, 2, -1, 100, 100);
    Deliver(FreshRecord(hostmsg::kButtonUp));
    recorder.Clear();
    Run(75000);
    EXPECT_EQ(cues(), (std::vector<std::string>{"NotAllBlanks", "NotAllBlanks", "NotAllBlanks"}));
}

// The project's data with letters that pass the mail's fixed tables: a reply of 20 sounds, a template of
// 12 rows, and a phrase, a sender and a subject longer than their fields.
class OversizedLetters : public MailTest {
  protected:
    void SetUp() override {
        std::filesystem::copy(MAIL_TEST_DATA_ROOT, data_.path(), std::filesystem::copy_options::recursive);
        std::string reply = R"({"TEMPLATE": ["PHRASES", "RESPONSE", "SOUND"], "FORMS": [)";
        std::string letter = R"({"TEMPLATE": ["PHRASES", "DICT", "INDEX", "SOUND1", "SOUND2"], "FORMS": [)";
        for (int i = 0; i < 12; ++i) {
            reply += std::string(i ? "," : "") + "\"Row " + std::to_string(i) + ". \", " +
                     (i < 8 ? "1" : "0") + ", \"SndRow" + std::to_string(i) + "\"";
            letter += std::string(i ? "," : "") + "\"Word \", \"qmLong\", " + std::to_string(2 * i + 2) +
                      ", \"SndW" + std::to_string(i) + "\", \"NULL\"";
        }
        vellum::testing::WriteText(data_.path() / "qmReply1.dct", reply + "]}");
        vellum::testing::WriteText(data_.path() / "qmLetter1.dct", letter + "]}");
        vellum::testing::WriteText(data_.path() / "qmLong.dct",
                                   R"({"RANDOM": 1, "TEMPLATE": ["PHRASES", "SOUND", "SOUND2"], "FORMS": [
            "A friend with a name much longer than any field", "SndLong", "NULL"]})");
        vellum::testing::WriteText(data_.path() / "qmLetterTitles.dct",
                                   R"({"TEMPLATE": ["PHRASES"], "FORMS": [
            "A subject far longer than the thirty-one characters of its field"]})");
        dataRoot_ = data_.path();
        MailTest::SetUp();
    }
    vellum::testing::TempFolder data_;
};

TEST_F(OversizedLetters, TextsSoundsRowsAndChoicesStayWithinTheirTables) {
    QmailMailbox& box = NewMailbox();
    box.Load();
    QmailMailItem item;
    item.letterIndex = 0;
    item.responseLists.fill(N("qmLong"));
    box.AddMail(1, item);
    const QmailReader& reply = *box.mail(0);
    EXPECT_EQ(reply.segmentCount(), QmailReader::kSegments);
    EXPECT_EQ(reply.sender(), std::string("A friend with a name much longer than any field").substr(0, 22));
    EXPECT_EQ(reply.subject().size(), QmailReader::kSubjectLength);
    // A template of 12 rows is written as far as its ten segments.
    QmailWriter writer(0, box);
    EXPECT_EQ(writer.segmentCount(), QmailWriter::kMaxSegments);
}

TEST(MailWriterRules, ExtraWordsAndAddressees) {
    EXPECT_EQ(ExtraWords("Nova"), 0);
    EXPECT_EQ(ExtraWords("hide and seek"), 2);
    const std::pair<std::int32_t, std::int32_t> cases[] = {{0, 0}, {3, 3}, {4, 3}, {9, 3}, {-1, 0}};
    for (const auto& [row, addressee] : cases) EXPECT_EQ(AddresseeOfRow(row), addressee) << row;
}

}  // namespace
