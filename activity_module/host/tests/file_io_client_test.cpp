#include "host/file_io_client.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule.h"
#include "vellum/ferrule/ferrule_host.h"
#include "test_support/host_data_fixture.h"

namespace {

using vellum::testing::HostData;
using vellum::testing::ReadText;
using vellum::testing::WriteText;
namespace fs = std::filesystem;

NameAtom N(const char* text) {
    return KoNameGet(text);
}
const NameAtom kFileIOPort = N("FileIOPort");
const NameAtom kHandle = N("HANDLE");

// Keeps a copy of every request that FileIOPort answered.
class FileRequests : public ferrule::Observer {
  public:
    FileRequests() { ferrule::AddObserver(this); }
    ~FileRequests() override { ferrule::RemoveObserver(this); }
    void OnRecord(ferrule::Delivery delivery, NameAtom port, const EDict& record, std::int32_t) override {
        // Stores a copy, because the sender's EDict may be a local that is gone by the time the
        // test looks at it.
        if (port == kFileIOPort && delivery == ferrule::Delivery::Send) records.push_back(record);
    }
    std::vector<EDict> records;
};

class FileIOClientTest : public ::testing::Test {
  protected:
    // Built anew for each test, so files, folders and open handles do not carry over.
    HostData host;
};

TEST_F(FileIOClientTest, ClientGetsAHandleAndReleasesIt) {
    {
        FileIOClient client;
        EXPECT_TRUE(client.IsValid());
        EXPECT_NE(client.handle(), 0u);
        EXPECT_EQ(host.files().open_handles(), 1u);
    }
    EXPECT_EQ(host.files().open_handles(), 0u);
}

TEST_F(FileIOClientTest, RefusedHandleMakesAnInvalidClientWhoseRequestsCarryZero) {
    // Must come before the client is built, since the constructor is what asks for the handle.
    host.files().SetRefuseNewHandles(true);
    FileRequests requests;
    FileIOClient client;
    EXPECT_FALSE(client.IsValid());
    EXPECT_EQ(client.handle(), 0u);
    // Starts as true to prove that a failed query sets it to false rather than leaving it.
    bool exists = true;
    EXPECT_FALSE(client.FileExists("x", &exists));
    EXPECT_FALSE(exists);
    // The first record is the refused handle request, the second the query: an invalid client
    // still sends its requests.
    ASSERT_EQ(requests.records.size(), 2u);
    EXPECT_EQ(EDictGetMsg(&requests.records[1]), hostmsg::kQuery);
    // The HANDLE entry is present with the value 0, not left out, so the service can see and
    // refuse it.
    EXPECT_TRUE(EDictHas(&requests.records[1], kHandle));
    EXPECT_EQ(EDictGetHandle(&requests.records[1], kHandle), 0u);
    FileHandle handle = 99;
    EXPECT_FALSE(SNewFileHandle(&handle));
    // A refusal overwrites the caller's 99 with 0, so no stale number can be taken for a handle.
    EXPECT_EQ(handle, 0u);
}

TEST_F(FileIOClientTest, ChangeDirectoryWithCreateSendsTwoRequestsAndTheSecondDecides) {
    FileIOClient client;
    // Created after the client, so the request for the handle is not among the records counted
    // below.
    FileRequests requests;
    // A module handler behind the service spoils the answer to the create request.
    static int spoiled = 0;
    spoiled = 0;
    const VlPortHandler spoil = [](EDict* record) {
        if (EDictGetBool(record, N("CREATE"))) {
            EDictSetBool(record, hostkey::STATUS, false);
            ++spoiled;
        }
        return true;
    };
    VlPortAttach(kFileIOPort, spoil);
    // The create request is answered with a false STATUS by the handler, yet the call succeeds,
    // because its result is taken from the change request that follows.
    EXPECT_TRUE(client.ChangeDirectory("product", true, true));
    // Detached before the checks, so that a failing ASSERT cannot leave the handler in place for
    // later tests.
    VlPortDetach(kFileIOPort, spoil);
    EXPECT_EQ(spoiled, 1);
    ASSERT_EQ(requests.records.size(), 2u);
    EXPECT_TRUE(EDictGetBool(&requests.records[0], N("CREATE")));
    EXPECT_TRUE(EDictGetBool(&requests.records[0], N("ROOT")));
    EXPECT_TRUE(EDictGetBool(&requests.records[1], N("CHANGE")));
    // Without a CREATE entry the second request passes the handler untouched, which is why spoiled
    // stays at 1.
    EXPECT_FALSE(EDictHas(&requests.records[1], N("CREATE")));
    EXPECT_TRUE(fs::is_directory(host.file_root() / "product"));
}

TEST_F(FileIOClientTest, ChangeDirectoryWithoutCreateNeedsAnExistingFolder) {
    FileIOClient client;
    EXPECT_FALSE(client.ChangeDirectory("missing", true, false));
    EXPECT_FALSE(fs::exists(host.file_root() / "missing"));
    fs::create_directories(host.file_root() / "Product" / "Guest");
    EXPECT_TRUE(client.ChangeDirectory("product", true, false));  // any case
    // With false as the second argument the folder is looked up below the current one, here inside
    // Product, not from the root.
    EXPECT_TRUE(client.ChangeDirectory("GUEST", false, false));
    PathBuffer path;
    ASSERT_TRUE(client.GetPath(path));
    // The path shows the spelling on disk, not the one asked for. It is relative to the root and
    // ends in '/', so a file name can be appended directly.
    EXPECT_STREQ(path, "Product/Guest/");
    EXPECT_TRUE(client.ChangeDirectoryToParent());
    ASSERT_TRUE(client.GetPath(path));
    EXPECT_STREQ(path, "Product/");
    EXPECT_TRUE(client.ChangeDirectoryToRoot());
    ASSERT_TRUE(client.GetPath(path));
    EXPECT_STREQ(path, "");
    EXPECT_FALSE(client.ChangeDirectoryToParent());  // the root has no parent here
}

TEST_F(FileIOClientTest, EachHandleHasItsOwnFolder) {
    FileIOClient first;
    FileIOClient second;
    ASSERT_TRUE(first.ChangeDirectory("a", true, true));
    PathBuffer path;
    // The second client stays at the root, whose path is empty, although the first has moved into
    // "a".
    ASSERT_TRUE(second.GetPath(path));
    EXPECT_STREQ(path, "");
    ASSERT_TRUE(first.GetPath(path));
    EXPECT_STREQ(path, "a/");
}

TEST_F(FileIOClientTest, WrittenRecordReadsBackEntryForEntry) {
    FileIOClient client;
    ASSERT_TRUE(client.ChangeDirectory("product", true, true));
    ASSERT_TRUE(client.ChangeDirectory("guest", false, true));

    EDictChain record;
    EDictChain session;
    // The pointer is kept so that the text read back can be compared by address as well as by
    // content.
    const char* student = "Ada Lovelace";
    record.SetName(N("ID"), N("PM"));
    record.SetString(N("STUDENT"), student);
    // Values run from -20 to 19, so negative numbers are covered, and the many entries give the
    // order check below something to work on.
    for (int i = 0; i < 40; ++i) record.SetLong(N(("LEVEL_" + std::to_string(i)).c_str()), i - 20);
    record.SetHandle(N("SLOT"), 0xFEEDu);
    record.SetType9(N("NINE"), 9u);
    // A null text is still an entry: after the read the key must be present and its text null.
    record.SetString(N("NOTE"), nullptr);
    session.SetLong(N("SCORE"), 1234);
    session.SetName(N("ACTIVITY"), N("GnatRace"));
    // The nested record goes in as an entry made from the object's address, so session has to live
    // until the write is done.
    record.SetDict(N("SESSION"), DictEntryFromObject(&session));
    ASSERT_TRUE(client.WriteDictToFile(&record, "PM"));

    EDictInterface* read = nullptr;
    // The client hands out a pointer to a record that the test does not free.
    ASSERT_TRUE(client.ReadDictFromFile(&read, "PM"));
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->Count(), record.Count());
    // Compares position by position, so both the order of the entries and their types must survive
    // the file, not just the values.
    for (int n = 0; n < record.Count(); ++n) {
        std::uint16_t written_type = 0;
        std::uint16_t read_type = 0;
        EXPECT_EQ(read->GetNth(n, &read_type), record.GetNth(n, &written_type)) << n;
        EXPECT_EQ(read_type, written_type) << n;
    }
    EXPECT_EQ(read->GetName(N("ID")), N("PM"));
    EXPECT_STREQ(read->GetString(N("STUDENT")), student);
    EXPECT_NE(read->GetString(N("STUDENT")), student);  // the host's own copy
    EXPECT_EQ(read->GetLong(N("LEVEL_0")), -20);
    EXPECT_EQ(read->GetLong(N("LEVEL_39")), 19);
    EXPECT_EQ(read->GetHandle(N("SLOT")), 0xFEEDu);
    EXPECT_EQ(read->GetType9(N("NINE")), 9u);
    EXPECT_TRUE(read->Has(N("NOTE")));
    EXPECT_EQ(read->GetString(N("NOTE")), nullptr);
    EDictInterface* nested = DictObjectFromEntry(read->GetDict(N("SESSION")));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->GetLong(N("SCORE")), 1234);
    EXPECT_EQ(nested->GetName(N("ACTIVITY")), N("GnatRace"));

    // LoadDictFromFile is the same read, and names match without regard to case.
    EDictInterface* again = nullptr;
    ASSERT_TRUE(client.LoadDictFromFile(&again, "pm"));
    EXPECT_EQ(again->GetName(N("ID")), N("PM"));
}

TEST_F(FileIOClientTest, FailedReadLeavesTheOutArgument) {
    FileIOClient client;
    EDictChain mine;
    // Preset to a known object: a failed read must not replace it, neither with null nor with a
    // half-read record.
    EDictInterface* out = &mine;
    EXPECT_FALSE(client.ReadDictFromFile(&out, "absent"));
    EXPECT_EQ(out, &mine);
}

TEST_F(FileIOClientTest, FileExistsAndFileSize) {
    FileIOClient client;
    WriteText(host.file_root() / "Scores", "12345");
    bool exists = false;
    EXPECT_TRUE(client.FileExists("scores", &exists));
    EXPECT_TRUE(exists);
    EXPECT_FALSE(client.FileExists("nothing", &exists));
    EXPECT_FALSE(exists);
    std::uint32_t size = 7;
    EXPECT_TRUE(client.GetFileSize("Scores", &size));
    EXPECT_EQ(size, 5u);
    EXPECT_FALSE(client.GetFileSize("nothing", &size));
    // On failure the size becomes 0, unlike the record pointer of a failed read, which keeps its
    // value. An existing empty file would give 0 too, so the return value has to be checked.
    EXPECT_EQ(size, 0u);
}

TEST_F(FileIOClientTest, FileExistsIsFalseWhenTheFolderQueryFails) {
    FileIOClient client;
    ASSERT_TRUE(client.ChangeDirectory("gone", true, true));
    WriteText(host.file_root() / "gone" / "x", "1");
    // Removes the folder behind the client's back; its handle still points there, so the queries
    // that follow fail.
    fs::remove_all(host.file_root() / "gone");
    bool exists = true;
    EXPECT_FALSE(client.FileExists("x", &exists));
    EXPECT_FALSE(exists);
    // False also covers a failed query, so it does not prove that the folder holds something.
    EXPECT_FALSE(client.IsDirectoryEmpty());
    PathBuffer path;
    // Old text in the buffer shows that a failure really empties it.
    std::strcpy(path, "stale");
    EXPECT_FALSE(client.GetPath(path));
    EXPECT_STREQ(path, "");
}

TEST_F(FileIOClientTest, IsDirectoryEmpty) {
    FileIOClient client;
    ASSERT_TRUE(client.ChangeDirectory("box", true, true));
    EXPECT_TRUE(client.IsDirectoryEmpty());
    fs::create_directory(host.file_root() / "box" / "sub");
    // A subfolder alone counts as content, even though there are no files.
    EXPECT_FALSE(client.IsDirectoryEmpty());
}

TEST_F(FileIOClientTest, QueryGivesPathAndCounts) {
    FileIOClient client;
    WriteText(host.file_root() / "a", "1");
    WriteText(host.file_root() / "b", "22");
    fs::create_directory(host.file_root() / "c");
    EDictInterface* dictionary = nullptr;
    ASSERT_TRUE(client.Query(&dictionary));
    EXPECT_STREQ(dictionary->GetString(hostkey::PATH), "");
    EXPECT_EQ(dictionary->GetLong(N("FILECOUNT")), 2);
    EXPECT_EQ(dictionary->GetLong(N("FOLDERCOUNT")), 1);
    FioQuery* listing = nullptr;
    ASSERT_TRUE(client.GetQueryPtr(&listing));
    // EntryName numbers files and folders together, giving a, b, c as 0, 1, 2, while FolderName
    // has its own count in which c is 0. Both return null past the end.
    EXPECT_STREQ(listing->EntryName(0), "a");
    EXPECT_STREQ(listing->EntryName(2), "c");
    EXPECT_EQ(listing->EntryName(3), nullptr);
    EXPECT_STREQ(listing->FolderName(0), "c");
    EXPECT_EQ(listing->FolderName(1), nullptr);
    EXPECT_TRUE(listing->IsFile("b"));
    EXPECT_FALSE(listing->IsFile("c"));
    EXPECT_EQ(listing->FileSize("b"), 2u);
    // The first listing stays valid after later queries on the same handle.
    ASSERT_TRUE(client.Query(&dictionary));
    EXPECT_STREQ(listing->EntryName(1), "b");
}

TEST_F(FileIOClientTest, PathsThatWouldNotFitLeaveAnEmptyText) {
    FileIOClient client;
    const std::string part(100, 'p');
    // Each step goes below the current folder, so the two equal names nest: 2 * (100 + 1 for the
    // '/') = 202 characters.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(client.ChangeDirectory(part.c_str(), false, true));
    PathBuffer path;
    ASSERT_TRUE(client.GetPath(path));
    EXPECT_EQ(std::strlen(path), 202u);
    const std::string fits(52, 'f');  // 202 + 52 = 254
    ASSERT_TRUE(client.GetFilePath(fits.c_str(), path));
    EXPECT_EQ(std::strlen(path), 254u);
    const std::string too_long(53, 'f');  // 255
    // One character more than 254 fails as a whole; the path is not cut short, since a shortened
    // path could name another file.
    EXPECT_FALSE(client.GetFilePath(too_long.c_str(), path));
    EXPECT_STREQ(path, "");
    // A folder path of 255 characters or more is not given at all.
    ASSERT_TRUE(client.ChangeDirectory(std::string(52, 'q').c_str(), false, true));  // 202 + 53 = 255
    std::strcpy(path, "stale");
    EXPECT_FALSE(client.GetPath(path));
    EXPECT_STREQ(path, "");
    // Even an empty file name fails here, because the folder path alone is already too long.
    EXPECT_FALSE(client.GetFilePath("", path));
    EXPECT_STREQ(path, "");
}

TEST_F(FileIOClientTest, QueryAnswerWithoutPathGivesAnEmptyText) {
    FileIOClient client;
    // A module handler behind the service swaps the folder's dictionary for one without PATH.
    static EDictChain* bare = nullptr;
    EDictChain without_path;
    bare = &without_path;
    const VlPortHandler swap = [](EDict* record) {
        // Changes the answers to queries and nothing else. The dictionary travels as an address in
        // a handle entry, so swapping that number swaps the whole listing.
        if (EDictGetMsg(record) == hostmsg::kQuery) EDictSetHandle(record, N("DICT"), AddressToWire(bare));
        return true;
    };
    VlPortAttach(kFileIOPort, swap);
    PathBuffer path;
    std::strcpy(path, "stale");
    EXPECT_FALSE(client.GetPath(path));
    EXPECT_STREQ(path, "");
    // Has to happen before without_path goes out of scope, as the handler hands out its address.
    VlPortDetach(kFileIOPort, swap);
}

TEST_F(FileIOClientTest, DeleteFileAndTree) {
    FileIOClient client;
    WriteText(host.file_root() / "x", "1");
    EXPECT_TRUE(client.DeleteFile("X"));
    EXPECT_FALSE(fs::exists(host.file_root() / "x"));
    // Deleting a file that is already gone reports failure instead of counting as done.
    EXPECT_FALSE(client.DeleteFile("x"));
    WriteText(host.file_root() / "product" / "guest" / "PM", "1");
    WriteText(host.file_root() / "product" / "guest" / "deep" / "CM", "1");
    WriteText(host.file_root() / "product" / "other" / "PM", "1");
    // The first argument is the parent folder and the second the tree to delete in it, so the
    // sibling "other" remains.
    EXPECT_TRUE(client.DeleteTree("product", "guest"));
    EXPECT_FALSE(fs::exists(host.file_root() / "product" / "guest"));
    EXPECT_TRUE(fs::exists(host.file_root() / "product" / "other" / "PM"));
    ASSERT_TRUE(client.ChangeDirectory("product", true, false));
    // A null parent stands for the client's current folder, here product.
    EXPECT_TRUE(client.DeleteTree(nullptr, "other"));
    EXPECT_FALSE(fs::exists(host.file_root() / "product" / "other"));
    EXPECT_FALSE(client.DeleteTree(nullptr, "other"));
}

TEST_F(FileIOClientTest, CopyAndMove) {
    FileIOClient client;
    WriteText(host.file_root() / "a" / "one", "first");
    fs::create_directories(host.file_root() / "b");
    EXPECT_TRUE(client.CopyFile("a/one", "b/two"));
    EXPECT_EQ(ReadText(host.file_root() / "b" / "two"), "first");
    EXPECT_TRUE(fs::exists(host.file_root() / "a" / "one"));
    // A failed copy does not delete the source.
    ASSERT_TRUE(client.ChangeDirectory("a", true, false));
    // The folder "missing" was never made, so the copying half of the move fails.
    EXPECT_FALSE(SMoveFile(client.handle(), "a/one", "missing/two"));
    EXPECT_TRUE(fs::exists(host.file_root() / "a" / "one"));
    // A move of a file in the root folder.
    WriteText(host.file_root() / "loose", "l");
    ASSERT_TRUE(client.ChangeDirectoryToRoot());
    EXPECT_TRUE(SMoveFile(client.handle(), "loose", "b/loose"));
    EXPECT_FALSE(fs::exists(host.file_root() / "loose"));
    EXPECT_EQ(ReadText(host.file_root() / "b" / "loose"), "l");
    // MoveFile moves the client's folder path, which is no file: nothing happens.
    ASSERT_TRUE(client.ChangeDirectory("a", true, false));
    EXPECT_FALSE(client.MoveFile("b/moved"));
    EXPECT_TRUE(fs::exists(host.file_root() / "a" / "one"));
}

TEST_F(FileIOClientTest, CopyDirectoryShallowCopiesFilesOnly) {
    FileIOClient source;
    FileIOClient destination;
    WriteText(host.file_root() / "from" / "f1", "1");
    WriteText(host.file_root() / "from" / "f2", "22");
    WriteText(host.file_root() / "from" / "sub" / "f3", "333");
    ASSERT_TRUE(source.ChangeDirectory("from", true, false));
    ASSERT_TRUE(destination.ChangeDirectory("to", true, true));
    // Each client supplies its current folder as one end of the copy, so both must have changed
    // folder first.
    EXPECT_TRUE(source.CopyDirectoryShallowTo(destination));
    EXPECT_EQ(ReadText(host.file_root() / "to" / "f1"), "1");
    EXPECT_EQ(ReadText(host.file_root() / "to" / "f2"), "22");
    EXPECT_FALSE(fs::exists(host.file_root() / "to" / "sub"));

    FileIOClient back;
    ASSERT_TRUE(back.ChangeDirectory("back", true, true));
    // Here the argument is the source and the calling client receives the files, the reverse of
    // CopyDirectoryShallowTo.
    EXPECT_TRUE(back.CopyDirectoryShallowFrom(destination));
    EXPECT_EQ(ReadText(host.file_root() / "back" / "f2"), "22");
}

TEST_F(FileIOClientTest, CopyDirectoryShallowOfFoldersOnlyCopiesNothingAndOfNothingFails) {
    FileIOClient source;
    FileIOClient destination;
    fs::create_directories(host.file_root() / "from" / "sub");
    ASSERT_TRUE(source.ChangeDirectory("from", true, false));
    ASSERT_TRUE(destination.ChangeDirectory("to", true, true));
    // A folder holding only subfolders counts as a success with nothing to copy.
    EXPECT_TRUE(CopyDirectoryShallow(source.handle(), destination.handle()));
    EXPECT_TRUE(fs::is_empty(host.file_root() / "to"));
    ASSERT_TRUE(source.ChangeDirectory("sub", false, false));
    // The source is now from/sub, which is entirely empty, and that is reported as a failure.
    EXPECT_FALSE(CopyDirectoryShallow(source.handle(), destination.handle()));
}

TEST_F(FileIOClientTest, DirectorySizeDeep) {
    FileIOClient client;
    WriteText(host.file_root() / "tree" / "a", "12345");
    WriteText(host.file_root() / "tree" / "sub" / "b", "123");
    std::int32_t size = -1;
    ASSERT_TRUE(client.GetDirectorySizeDeep("tree", &size));
    // Adds up the files at every level: 5 bytes in a and 3 in sub/b.
    EXPECT_EQ(size, 8);
    size = -1;
    EXPECT_FALSE(client.GetDirectorySizeDeep("none", &size));
    // On failure the out argument keeps its value, whereas GetFileSize sets it to 0.
    EXPECT_EQ(size, -1);
}

TEST_F(FileIOClientTest, WriteCreatesAndReplaces) {
    FileIOClient client;
    EDictChain record;
    record.SetLong(N("A"), 1);
    ASSERT_TRUE(client.WriteDictToFile(&record, "rec"));
    record.SetLong(N("A"), 2);
    ASSERT_TRUE(client.WriteDictToFile(&record, "REC"));  // replaces the same file
    EDictInterface* read = nullptr;
    ASSERT_TRUE(client.ReadDictFromFile(&read, "rec"));
    EXPECT_EQ(read->GetLong(N("A")), 2);
    // The second write went to the existing "rec" and made no file of the other spelling; the
    // check relies on a file system that tells the two apart.
    EXPECT_FALSE(fs::exists(host.file_root() / "REC"));
}

}  // namespace
