// The student-record manager on its port, against the host's file service over a temporary file root.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "test_support/learning_test_support.h"

namespace {

using namespace learning_test;
namespace fs = std::filesystem;
using vellum::testing::HostData;
using vellum::testing::ReadText;
using vellum::testing::WriteText;

// A player file as the host writes it.
std::string Player(const std::string& name) {
    // The name is pasted into the JSON as it is, with no escaping, so it must hold no quote or
    // backslash. Player("Ann") ends in "value": "Ann"}]}.
    return R"({"format": "vellum-record", "version": 1, "entries": [{"key": "PLAYERNAME", "type": "string", )"
           R"("value": ")" +
           name + R"("}]})";
}

// Each test talks to the record manager only through messages on kRecordPort. The store behind the
// port outlives a single request: the first open brings it into being and End drops it, so a test
// calls End in its middle to make the next open start from the files. TearDown ends the store
// while host_, a member, still stands, so that the store never outlives the file root it works on.
class RecordManagerTest : public ::testing::Test {
  protected:
    void SetUp() override { VlPortAttach(kRecordPort, &PM_QRecordManager); }
    void TearDown() override { End(); }

    // 30032 {PMDATA = init}; the record, or null when STATUS is false.
    EDictChain* Open(EDict& init) {
        Message open(hostmsg::kStart);
        open.Dict("PMDATA", &init);
        const EDict& reply = open.Send(kRecordPort);
        // Failure is told by STATUS alone; the handle is read from the reply only when STATUS is
        // true.
        return EDictGetBool(&reply, hostkey::STATUS) ? ReplyRecord(reply, kHandle) : nullptr;
    }
    EDictChain* OpenId(const char* id) {
        Message init(0);
        init.Name("ID", id);
        return Open(init.record);
    }
    void Close(const void* record) { Message(hostmsg::kClose).Handle(record).Send(kRecordPort); }
    void End() { Message(hostmsg::kEnd).Send(kRecordPort); }
    EDictChain* Sub(const void* record, const char* name) {
        const EDict& reply = Message(hostmsg::kOpen).Handle(record).Name("NAME", name).Send(kRecordPort);
        // Here the absence of PMDATA marks the refusal, not a false STATUS as with an open at the
        // top level.
        return EDictHas(&reply, hostkey::PMDATA) ? ReplyRecord(reply, hostkey::PMDATA) : nullptr;
    }
    // The folder used when an open names neither product nor student file name. Tests that pass
    // their own names must build their own path.
    fs::path Student() const { return host_.file_root() / "product" / "guest"; }

    HostData host_;
};

TEST_F(RecordManagerTest, WithoutNamesTheRecordsLiveInProductGuestAndCarryTheStudentGuest) {
    Message init(0);
    EDictChain* record = Open(init.record);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetName(hostkey::ID), N("PM")) << "no ID opens PM";
    EXPECT_STREQ(record->GetString(N("STUDENT")), "guest");
    EXPECT_TRUE(fs::is_directory(Student()));
    const EDict& query = Message(hostmsg::kQuery).Handle(record).Send(kRecordPort);
    EXPECT_STREQ(EDictGetString(&query, N("STUDENT")), "guest");

    // The folder and student names belong to the store, so the first one has to end before
    // Reading, ann01 and Ann can take effect.
    End();
    Message next(0);
    next.Name("PRODUCT", "Reading").Name("UNIQUEFILENAME", "ann01").Name("STUDENT", "Ann");
    EDictChain* again = Open(next.record);
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->GetString(N("STUDENT")), "Ann") << "a new store takes the new names";
    Close(again);
    EXPECT_TRUE(fs::is_regular_file(host_.file_root() / "Reading" / "ann01" / "PM"));
}

// Covers one entry of several types plus sub-records two levels deep, first in memory and then
// after a round trip through the file.
TEST_F(RecordManagerTest, AClosedRecordIsReadBackEntryForEntryByTheNextStore) {
    EDictChain* record = OpenId("CM");
    ASSERT_NE(record, nullptr);
    record->SetLong(N("POINTS"), 42);
    record->SetName(N("MODE"), N("Fast"));
    record->SetString(N("NOTE"), "well done");
    record->SetHandle(N("TOKEN"), 0x1234);
    EDictChain* game = Sub(record, "ScSsGnat");
    ASSERT_NE(game, nullptr);
    // Pointer equality matters: a second open of the same name must give the live sub-record, not
    // a copy whose changes would be lost.
    EXPECT_EQ(Sub(record, "ScSsGnat"), game) << "the same sub-record again";
    EXPECT_EQ(game->Count(), 0) << "a new sub-record is empty";
    game->SetLong(N("CURRENT_LEVEL"), 3);
    EDictChain* level = Sub(game, "LEVEL3");
    level->SetBool(N("MASTERED"), true);
    // Closing the top record writes its sub-records along with it; neither game nor level is
    // closed on its own.
    Close(record);
    ASSERT_TRUE(fs::is_regular_file(Student() / "CM"));
    // The keys and types are noted now, after the close but before End, because record still
    // belongs to the running store here.
    std::vector<std::pair<NameAtom, std::uint16_t>> entries;
    for (int n = 0; n < record->Count(); ++n) {
        std::uint16_t type = 0;
        const NameAtom key = record->GetNth(n, &type);
        entries.emplace_back(key, type);
    }

    // Without this the next open could be answered from memory and the test would prove nothing
    // about the file.
    End();
    EDictChain* again = OpenId("CM");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetLong(N("POINTS")), 42);
    EXPECT_EQ(again->GetName(N("MODE")), N("Fast"));
    EXPECT_STREQ(again->GetString(N("NOTE")), "well done");
    EXPECT_EQ(again->GetHandle(N("TOKEN")), 0x1234u);
    EXPECT_EQ(again->GetName(hostkey::ID), N("CM"));
    EDictChain* game_again = Sub(again, "ScSsGnat");
    ASSERT_NE(game_again, nullptr);
    EXPECT_EQ(game_again->GetLong(N("CURRENT_LEVEL")), 3);
    EXPECT_TRUE(Sub(game_again, "LEVEL3")->GetBool(N("MASTERED")));
    // Entry for entry: the same keys in the same order.
    ASSERT_EQ(again->Count(), static_cast<int>(entries.size()));
    for (int n = 0; n < again->Count(); ++n) {
        std::uint16_t type = 0;
        EXPECT_EQ(again->GetNth(n, &type), entries[static_cast<std::size_t>(n)].first) << n;
        EXPECT_EQ(type, entries[static_cast<std::size_t>(n)].second) << n;
    }
}

// Both stores use the default folder, so the second finds the CM file that the first wrote with
// Ann in it. The stored name wins over Bob and also reaches RM, which is opened without any
// student name.
TEST_F(RecordManagerTest, AStoredStudentNameReplacesTheOneGivenAtStartUp) {
    Message first(0);
    first.Name("ID", "CM").Name("STUDENT", "Ann");
    EDictChain* record = Open(first.record);
    ASSERT_NE(record, nullptr);
    Close(record);
    End();

    Message second(0);
    second.Name("ID", "CM").Name("STUDENT", "Bob");
    EDictChain* again = Open(second.record);
    ASSERT_NE(again, nullptr);
    EXPECT_STREQ(again->GetString(N("STUDENT")), "Ann");
    EXPECT_STREQ(OpenId("RM")->GetString(N("STUDENT")), "Ann") << "every record carries the stored name";
}

TEST_F(RecordManagerTest, WithWritingOffNothingTouchesTheFilesEvenWithoutAFileHandle) {
    WriteText(Student() / "CM", R"({"ID": {"name": "CM"}})");
    // Must be set before the first open, since that is when the store asks the host for its file
    // handle.
    host_.files().SetRefuseNewHandles(true);
    Message init(0);
    init.Name("ID", "CM").Name("WRITETOFILE", "0").Name("PRODUCT", "other");
    EDictChain* record = Open(init.record);
    ASSERT_NE(record, nullptr) << "STATUS true without a handle";
    EXPECT_EQ(record->Count(), 2) << "only ID and STUDENT";
    record->SetLong(N("POINTS"), 1);
    Close(record);
    // With writing on, an open creates the student's folder, so the absence of this one shows that
    // the open and the close both left the disk alone.
    EXPECT_FALSE(fs::exists(host_.file_root() / "other"));
}

TEST_F(RecordManagerTest, WithoutAFileHandleWhileWritingNothingOpens) {
    host_.files().SetRefuseNewHandles(true);
    EXPECT_EQ(OpenId("CM"), nullptr);
    // No End comes between the two opens: the failed one must not leave the port unable to serve a
    // later request with writing off.
    Message later(0);
    later.Name("ID", "CM").Name("WRITETOFILE", "0");
    EXPECT_NE(Open(later.record), nullptr) << "a later open may switch writing off";
}

TEST_F(RecordManagerTest, AHandleTheStoreDidNotHandOutIsIgnored) {
    EDictChain* record = OpenId("CM");
    ASSERT_NE(record, nullptr);
    Close(record);
    // The foreign record carries the ID of a real file and a different POINTS value, so accepting
    // it would visibly change or delete CM. It has to be refused for its address, not its
    // contents.
    EDictChain foreign;
    foreign.SetName(hostkey::ID, N("CM"));
    foreign.SetLong(N("POINTS"), 7);
    const std::string before = ReadText(Student() / "CM");

    Close(&foreign);
    Message(hostmsg::kRemove).Handle(&foreign).Send(kRecordPort);
    const EDict& query = Message(hostmsg::kQuery).Handle(&foreign).Send(kRecordPort);
    EXPECT_FALSE(EDictHas(&query, N("STUDENT")));
    EXPECT_EQ(Sub(&foreign, "X"), nullptr);
    EXPECT_EQ(foreign.Count(), 2);
    EXPECT_EQ(ReadText(Student() / "CM"), before) << "neither written nor deleted";
    // This address does not even point at a record, so the store must compare it with its own
    // handles before reading through it.
    const int bogus = 0x10;
    Close(&bogus);
    EXPECT_EQ(ReadText(Student() / "CM"), before);
}

TEST_F(RecordManagerTest, ARecordWithoutIdWritesNothingAndDeleteRemovesTheFileButNotTheRecord) {
    EDictChain* record = OpenId("CM");
    EDictChain* sub = Sub(record, "Part");
    // The sub-record has no ID and therefore no file name to be written under. The folder itself
    // exists already, made by the open, and must still be empty.
    Close(sub);
    EXPECT_EQ(std::distance(fs::directory_iterator(Student()), fs::directory_iterator()), 0);
    Close(record);
    ASSERT_TRUE(fs::exists(Student() / "CM"));
    // Removal acts on the file alone; the record stays in memory and its pointer remains usable,
    // as the ID read below shows.
    Message(hostmsg::kRemove).Handle(record).Send(kRecordPort);
    EXPECT_FALSE(fs::exists(Student() / "CM"));
    EXPECT_EQ(record->GetName(hostkey::ID), N("CM"));
}

TEST_F(RecordManagerTest, AStudentFolderThatCannotBeEnteredTakesNoRequest) {
    EDictChain* record = OpenId("CM");
    ASSERT_NE(record, nullptr);
    // The student folder becomes a file: neither the product folder nor the root may get the record.
    fs::remove_all(Student());
    WriteText(Student(), "not a folder");
    record->SetLong(N("POINTS"), 5);
    // The record was opened while the folder was still good, so this close is where the write has
    // to be given up.
    Close(record);
    EXPECT_FALSE(fs::exists(host_.file_root() / "product" / "CM"));
    EXPECT_FALSE(fs::exists(host_.file_root() / "CM"));
    EXPECT_EQ(OpenId("RM"), nullptr) << "an open that cannot enter the folder opens nothing";
    EXPECT_FALSE(fs::exists(host_.file_root() / "product" / "RM"));
}

TEST_F(RecordManagerTest, ADamagedRecordFileIsKeptAsideBeforeTheFreshRecordIsWritten) {
    WriteText(Student() / "CM", "{ damaged");
    EDictChain* record = OpenId("CM");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Count(), 2) << "a fresh record";
    EXPECT_EQ(ReadText(Student() / "CM.damaged-1"), "{ damaged");
    record->SetLong(N("POINTS"), 3);
    Close(record);
    End();
    EXPECT_EQ(OpenId("CM")->GetLong(N("POINTS")), 3);

    End();
    // A second damaged file replaces the good one. The number moves on to 2 because CM.damaged-1
    // is taken, and the earlier copy must survive unchanged.
    WriteText(Student() / "CM", "[1, 2");
    OpenId("CM");
    EXPECT_EQ(ReadText(Student() / "CM.damaged-1"), "{ damaged");
    EXPECT_EQ(ReadText(Student() / "CM.damaged-2"), "[1, 2");
}

TEST_F(RecordManagerTest, NamesFromMessagesMustBePlainFolderAndFileNames) {
    const std::string long_name(300, 'a');
    struct Case {
        const char* key;
        std::string value;
    };
    // Each case spoils one name and leaves the others at their defaults, so a refusal can be
    // pinned on that name. For an ID the limit lies between 79 characters, accepted below, and 80,
    // refused here.
    for (const Case& hostile :
         {Case{"PRODUCT", "../outside"}, Case{"PRODUCT", ".."}, Case{"UNIQUEFILENAME", "a/b"},
          Case{"UNIQUEFILENAME", "a\\b"}, Case{"STUDENT", long_name}, Case{"ID", "."},
          Case{"ID", std::string(80, 'i')}, Case{"ID", "x/y"}}) {
        // A fresh store for each case, since product and student names are taken when a store
        // starts.
        End();
        Message init(0);
        init.Name(hostile.key, hostile.value.c_str());
        EXPECT_EQ(Open(init.record), nullptr) << hostile.key << " " << hostile.value;
    }
    EXPECT_FALSE(fs::exists(host_.file_root().parent_path() / "outside"));
    End();
    EXPECT_NE(OpenId(std::string(79, 'i').c_str()), nullptr) << "an ID of 79 characters is fine";
}

TEST_F(RecordManagerTest, DeleteRequestsByProductAndStudentFolder) {
    // Opens a store first, because requests that come before any open are ignored and the
    // deletions below would do nothing.
    ASSERT_NE(OpenId("CM"), nullptr);
    const fs::path product = host_.file_root() / "Reading";
    WriteText(product / "ann" / "CM", "{}");
    for (const char* name : {"bob", "bobMachineState", "bobGameState", "keep"})
        WriteText(product / name, "x");
    // An original of 0 or a null student leaves that entry out of the message altogether, which is
    // not the same request as sending an empty value.
    auto remove = [](std::int32_t original, const char* unique, const char* student) {
        Message request(hostmsg::kRemove);
        request.Text("PRODUCT", "Reading").Text("UNIQUEFILENAME", unique);
        if (original != 0) request.Long("ORIGINAL", original);
        if (student != nullptr) request.Text("STUDENT", student);
        request.Send(kRecordPort);
    };
    // With ORIGINAL 4 the folder stays; the same request without ORIGINAL then removes it.
    remove(4, "ann", nullptr);
    EXPECT_TRUE(fs::exists(product / "ann"));
    remove(0, "ann", nullptr);
    EXPECT_FALSE(fs::exists(product / "ann")) << "no ORIGINAL deletes the student folder";

    // ORIGINAL 2 takes the named file and its two companions, bobMachineState and bobGameState,
    // and leaves other files in the product folder.
    remove(2, "bob", nullptr);
    EXPECT_FALSE(fs::exists(product / "bob"));
    EXPECT_FALSE(fs::exists(product / "bobMachineState"));
    EXPECT_FALSE(fs::exists(product / "bobGameState"));
    EXPECT_TRUE(fs::exists(product / "keep"));

    remove(3, "x", "Ann");  // no first player file: nothing
    // With ORIGINAL 3 the file is found by the PLAYERNAME stored inside the plyr files, so Ann
    // leads to plyr2 while plyr1, holding Bob, stays.
    WriteText(product / "plyr1", Player("Bob"));
    WriteText(product / "plyr2", Player("Ann"));
    remove(3, "x", "ann");
    EXPECT_TRUE(fs::exists(product / "plyr2")) << "names match case-sensitively";
    remove(3, "x", "Ann");
    EXPECT_TRUE(fs::exists(product / "plyr1"));
    EXPECT_FALSE(fs::exists(product / "plyr2"));

    // Followed literally, this product would climb to the parent of the file root, where a
    // deletion could take the root itself.
    Message hostile(hostmsg::kRemove);
    hostile.Text("PRODUCT", "..").Text("UNIQUEFILENAME", "files");
    hostile.Send(kRecordPort);
    EXPECT_TRUE(fs::exists(host_.file_root()));
}

TEST_F(RecordManagerTest, RequestsBeforeTheFirstOpenAreIgnored) {
    // Built by hand, as no open has handed out a record yet. Neither the close nor the query may
    // create a store or a student folder as a side effect.
    EDictChain record;
    record.SetName(hostkey::ID, N("CM"));
    Close(&record);
    const EDict& query = Message(hostmsg::kQuery).Handle(&record).Send(kRecordPort);
    EXPECT_FALSE(EDictHas(&query, N("STUDENT")));
    EXPECT_FALSE(RecordStoreExists());
    EXPECT_FALSE(fs::exists(Student()));
}

TEST_F(RecordManagerTest, AThousandOpenAndCloseCyclesKeepTheHostsMemoryFlat) {
    EDictChain* record = OpenId("CM");
    record->SetLong(N("POINTS"), 1);
    Close(record);
    for (int i = 0; i < 1000; ++i) Close(OpenId("CM"));
    // Each open reads the folder and the file; the host frees what it handed out once the store
    // has its copy.
    EXPECT_EQ(host_.files().held_objects(), 0u);
    // The one handle is the store's own, still held because End has not run. A handle lost in each
    // cycle would make this about a thousand.
    EXPECT_EQ(host_.files().open_handles(), 1u);
}

}  // namespace
