/*
 * Drives FileIOPort with single requests against a temporary file root and checks the disk after
 * them. Each test starts with an open request, whose handle goes into the later requests and
 * carries the current folder that they work in. A sibling folder outside the root holds a marker
 * file, and the tests on paths and links end by checking that it is untouched. Write faults are
 * switched on in the service to show that a failed write or copy leaves the old file in place.
 * Dictionaries and listings travel as addresses in wire form, so the objects must be alive while a
 * request uses them.
 */
#include "vellum/services/file_service.h"

#include <gtest/gtest.h>

#include <string>

#include "wire/edict_chain.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule.h"
#include "vellum/services/record_file.h"
#include "test_support/host_data_fixture.h"

namespace {

using vellum::WriteFault;
using vellum::testing::HostData;
using vellum::testing::ReadText;
using vellum::testing::WriteText;
namespace fs = std::filesystem;

NameAtom N(const char* text) {
    return KoNameGet(text);
}
// Made once before main and shared by the tests, so the atom has to keep its value while hosts
// come and go.
const NameAtom kFileIOPort = N("FileIOPort");

class FileServiceTest : public ::testing::Test {
  protected:
    // Opens the handle that ForHandle puts into requests, then lays out one file inside the root
    // and one beside it. If the open fails, the assertion ends the setup and the test body does
    // not run.
    void SetUp() override {
        EDict open = Request(hostmsg::kOpen);
        ASSERT_TRUE(Send(open));
        handle = EDictGetHandle(&open, N("HANDLE"));
        outside = host.file_root().parent_path() / "outside";
        WriteText(outside / "keep", "outside");
        WriteText(host.file_root() / "inside" / "file", "inside");
    }

    EDict Request(std::uint16_t message) {
        EDict record;
        EDictInit(&record);
        EDictSetMsg(&record, message);
        return record;
    }
    EDict ForHandle(std::uint16_t message) {
        EDict record = Request(message);
        EDictSetHandle(&record, N("HANDLE"), handle);
        return record;
    }
    // The port writes its reply into the record passed in, so a caller can read further keys from
    // it after the call.
    bool Send(EDict& record) {
        VlPortSend(kFileIOPort, &record);
        return EDictGetBool(&record, hostkey::STATUS);
    }
    // Sends a write that may create the file, as CREATE is set. The dictionary goes over as the
    // address of its EDictInterface part, which is the type the address is read back as, so a
    // direct request must convert the pointer to that type first.
    bool Write(const char* file_name, EDictInterface& dict) {
        EDict record = ForHandle(hostmsg::kWrite);
        EDictSetLong(&record, N("CREATE"), 1);
        EDictSetString(&record, N("FILENAME"), file_name);
        EDictSetHandle(&record, N("DICT"), AddressToWire(&dict));
        return Send(record);
    }
    // Compares the content as well as the presence, so an overwritten marker is noticed just like
    // a deleted one.
    bool OutsideIsWhole() { return ReadText(outside / "keep") == "outside" && fs::exists(outside); }

    HostData host;
    std::uint32_t handle = 0;
    fs::path outside;
};

// Every name or path that would leave the file root, or that is no single name where one is asked for.
const char* const kBadNames[] = {
    "..", ".", "", "../outside", "/etc/passwd", "inside/file", "inside\\file", "..\\outside", "a/../b"};

// Puts each bad name into each key that takes a single name. Even "inside/file", which exists
// below the root, must be refused: reaching a subfolder takes a change of folder first.
TEST_F(FileServiceTest, SingleNamesRefuseEverythingElse) {
    for (const char* bad : kBadNames) {
        EDict read = ForHandle(hostmsg::kLoad);
        EDictSetString(&read, N("FILENAME"), bad);
        EXPECT_FALSE(Send(read)) << "read " << bad;

        EDictChain dict;
        dict.SetLong(N("A"), 1);
        EXPECT_FALSE(Write(bad, dict)) << "write " << bad;

        EDict remove = ForHandle(hostmsg::kRemove);
        EDictSetString(&remove, N("FILENAME"), bad);
        EXPECT_FALSE(Send(remove)) << "delete " << bad;

        // A tree delete has the most to lose from a loose check: with "." or an empty name it
        // would be aimed at the current folder and all it holds.
        EDict tree = ForHandle(hostmsg::kRemove);
        EDictSetLong(&tree, N("DELETETREE"), 1);
        EDictSetString(&tree, N("FOLDERNAME"), bad);
        EXPECT_FALSE(Send(tree)) << "delete tree " << bad;

        // FOLDERNAME is a proper name this time, so the refusal has to come from the check on
        // ROOT.
        EDict tree_root = ForHandle(hostmsg::kRemove);
        EDictSetLong(&tree_root, N("DELETETREE"), 1);
        EDictSetString(&tree_root, N("ROOT"), bad);
        EDictSetString(&tree_root, N("FOLDERNAME"), "file");
        EXPECT_FALSE(Send(tree_root)) << "delete tree in " << bad;

        // Changing into a folder and creating one are separate switches of the same message, and
        // both have to check DIRECTORY.
        for (const char* key : {"CHANGE", "CREATE"}) {
            EDict change = ForHandle(hostmsg::kSet);
            EDictSetLong(&change, N(key), 1);
            EDictSetString(&change, N("DIRECTORY"), bad);
            EXPECT_FALSE(Send(change)) << key << " " << bad;
        }

        EDict query = ForHandle(hostmsg::kQuery);
        EDictSetString(&query, N("FOLDERNAME"), bad);
        EXPECT_FALSE(Send(query)) << "query " << bad;
    }
    EXPECT_TRUE(OutsideIsWhole());
    EXPECT_EQ(ReadText(host.file_root() / "inside" / "file"), "inside");
    EXPECT_FALSE(fs::exists(host.file_root().parent_path() / "b"));
    // A refusal is also written to the notes, so a failed request can be traced later.
    EXPECT_FALSE(host.notes().empty());
}

// A number where a text belongs is a damaged request: it is refused, never followed as an address.
TEST_F(FileServiceTest, TextKeysSentAsNumbersAreRefused) {
    EDict read = ForHandle(hostmsg::kLoad);
    EDictSetLong(&read, N("FILENAME"), 0x10);
    EXPECT_FALSE(Send(read));

    EDict tree = ForHandle(hostmsg::kRemove);
    EDictSetLong(&tree, N("DELETETREE"), 1);
    // A handle is tried as well as a long, since both store a number where the service would
    // otherwise read a text pointer.
    EDictSetHandle(&tree, N("ROOT"), 0x20);
    EXPECT_FALSE(Send(tree));

    EDict copy = ForHandle(hostmsg::kCopy);
    EDictSetLong(&copy, N("SOURCE"), 0x30);
    EDictSetString(&copy, N("DESTINATION"), "copy");
    EXPECT_FALSE(Send(copy));
    EXPECT_TRUE(OutsideIsWhole());
}

TEST_F(FileServiceTest, CopyPathsStayBelowTheRoot) {
    // Copy requests accept paths of several parts, unlike the other requests, so the rule applies
    // to each part: it may not be empty, "." or "..". "inside/" fails for its empty last part and
    // "inside//file" for its empty middle one, though both stay below the root.
    const char* const bad_paths[] = {
        "../outside/keep", "/etc/passwd",  "", "inside/../../outside/keep", "inside/",
        "inside//file",    "inside/./file"};
    for (const char* bad : bad_paths) {
        EDict from = ForHandle(hostmsg::kCopy);
        EDictSetString(&from, N("SOURCE"), bad);
        EDictSetString(&from, N("DESTINATION"), "copy");
        EXPECT_FALSE(Send(from)) << "from " << bad;
        // The same path is tried as the destination with a source that exists, so the failure can
        // come only from the destination.
        EDict to = ForHandle(hostmsg::kCopy);
        EDictSetString(&to, N("SOURCE"), "inside/file");
        EDictSetString(&to, N("DESTINATION"), bad);
        EXPECT_FALSE(Send(to)) << "to " << bad;
    }
    EXPECT_FALSE(fs::exists(host.file_root() / "copy"));
    EXPECT_TRUE(OutsideIsWhole());
    EDict good = ForHandle(hostmsg::kCopy);
    // The parts are matched without regard to case, so this finds inside/file. It also shows that
    // the refusals above were not caused by a copy that fails for any path.
    EDictSetString(&good, N("SOURCE"), "INSIDE/FILE");
    EDictSetString(&good, N("DESTINATION"), "copy");
    EXPECT_TRUE(Send(good));
    EXPECT_EQ(ReadText(host.file_root() / "copy"), "inside");
}

// A link has a proper single name and lies in the root, so the name check lets it pass. The
// service must look at the entry itself, or each request here would act on the folder outside.
TEST_F(FileServiceTest, SymbolicLinksAreNotFollowed) {
    fs::create_directory_symlink(outside, host.file_root() / "link");
    fs::create_symlink(outside / "keep", host.file_root() / "filelink");
    EDict change = ForHandle(hostmsg::kSet);
    EDictSetLong(&change, N("CHANGE"), 1);
    EDictSetString(&change, N("DIRECTORY"), "link");
    EXPECT_FALSE(Send(change));
    EDict read = ForHandle(hostmsg::kLoad);
    EDictSetString(&read, N("FILENAME"), "filelink");
    EXPECT_FALSE(Send(read));
    EDict remove = ForHandle(hostmsg::kRemove);
    EDictSetString(&remove, N("FILENAME"), "filelink");
    EXPECT_FALSE(Send(remove));
    EDict tree = ForHandle(hostmsg::kRemove);
    EDictSetLong(&tree, N("DELETETREE"), 1);
    EDictSetString(&tree, N("FOLDERNAME"), "link");
    // The link is refused as a tree to delete. Following it would empty the outside folder.
    EXPECT_FALSE(Send(tree));
    EDict copy = ForHandle(hostmsg::kCopy);
    // Here the link is a middle part of the path, so checking just the last part would not be
    // enough.
    EDictSetString(&copy, N("SOURCE"), "link/keep");
    EDictSetString(&copy, N("DESTINATION"), "stolen");
    EXPECT_FALSE(Send(copy));
    EDictChain dict;
    dict.SetLong(N("A"), 1);
    EXPECT_FALSE(Write("filelink", dict));
    EXPECT_TRUE(OutsideIsWhole());
    // Links are left out of listings.
    EDict query = ForHandle(hostmsg::kQuery);
    ASSERT_TRUE(Send(query));
    // The reply carries the listing as an address in wire form, which is turned back into a
    // pointer of the same process.
    const auto* listing = WireToAddress<FioQuery>(EDictGetHandle(&query, N("FioQuery")));
    EXPECT_FALSE(listing->Exists("link"));
    EXPECT_FALSE(listing->Exists("filelink"));
}

// One handle is open at this point, so handle + 100 belongs to nobody. A handle that was closed
// must be refused in the same way as one that was never given out.
TEST_F(FileServiceTest, UnknownHandleIsRefused) {
    EDict query = Request(hostmsg::kQuery);
    EDictSetHandle(&query, N("HANDLE"), handle + 100);
    EXPECT_FALSE(Send(query));
    EDict release = Request(hostmsg::kClose);
    EDictSetHandle(&release, N("HANDLE"), handle + 100);
    EXPECT_FALSE(Send(release));
    EDict mine = ForHandle(hostmsg::kClose);
    EXPECT_TRUE(Send(mine));
    EDict after = ForHandle(hostmsg::kQuery);
    EXPECT_FALSE(Send(after));
}

TEST_F(FileServiceTest, RefuseSwitchGivesNoHandle) {
    host.files().SetRefuseNewHandles(true);
    EDict open = Request(hostmsg::kOpen);
    EXPECT_FALSE(Send(open));
    // A refused open leaves the key out entirely, so a caller cannot mistake a zero for a handle.
    EXPECT_FALSE(EDictHas(&open, N("HANDLE")));
    host.files().SetRefuseNewHandles(false);
    EDict again = Request(hostmsg::kOpen);
    EXPECT_TRUE(Send(again));
    // The first handle is still open, so the new one must differ from it.
    EXPECT_NE(EDictGetHandle(&again, N("HANDLE")), handle);
}

// The old content has to survive until the new content is complete, so a failure midway may cost
// the new data but not the old.
TEST_F(FileServiceTest, FailedWriteLeavesTheOldFileWholeAndNoTemporaryFile) {
    EDictChain dict;
    dict.SetName(N("ID"), N("PM"));
    dict.SetLong(N("LEVEL"), 1);
    ASSERT_TRUE(Write("PM", dict));
    const std::string before = ReadText(host.file_root() / "PM");
    dict.SetLong(N("LEVEL"), 2);
    host.files().SetWriteFault(WriteFault::kFailMidway);
    EXPECT_FALSE(Write("PM", dict));
    // The same fault with no old file to keep: a partly written file must not appear under the new
    // name.
    EXPECT_FALSE(Write("NEW", dict));
    host.files().SetWriteFault(WriteFault::kNone);
    EXPECT_EQ(ReadText(host.file_root() / "PM"), before);
    EXPECT_FALSE(fs::exists(host.file_root() / "NEW"));
    // Counts the regular files directly in the root. "inside" is a folder, so PM is the only one
    // expected, and a leftover temporary file would make the count 2.
    int files = 0;
    for (const auto& entry : fs::directory_iterator(host.file_root()))
        files += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(files, 1);
    // A record that cannot be encoded leaves the old file too.
    dict.SetDict(N("SELF"), DictEntryFromObject(&dict));
    EXPECT_FALSE(Write("PM", dict));
    EXPECT_EQ(ReadText(host.file_root() / "PM"), before);
}

// A copy over an existing file follows the same rule as a write: the destination changes only when
// the copy has succeeded.
TEST_F(FileServiceTest, FailedCopyLeavesTheDestinationWhole) {
    WriteText(host.file_root() / "dest", "old");
    host.files().SetWriteFault(WriteFault::kFailMidway);
    EDict copy = ForHandle(hostmsg::kCopy);
    EDictSetString(&copy, N("SOURCE"), "inside/file");
    EDictSetString(&copy, N("DESTINATION"), "dest");
    EXPECT_FALSE(Send(copy));
    EXPECT_EQ(ReadText(host.file_root() / "dest"), "old");
}

// Copies stream in chunks: a file of several chunks (and a tail) arrives byte for byte, and a copy that
// fails after its first chunk leaves the old destination.
TEST_F(FileServiceTest, CopyOfAFileOfManyChunksIsExactAndAFailedOneLeavesTheOldFile) {
    // This makes 196615 bytes, three blocks of 65536 and a tail of 7.
    std::string content(3 * 65536 + 7, '\0');
    // The term i * 31 alone repeats every 256 bytes, which would make the blocks equal and hide a
    // swapped or repeated one. Adding i / 977 tells them apart: byte 0 is 0, while byte 65536 is
    // 67.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>((i * 31 + i / 977) & 0xff);
    WriteText(host.file_root() / "big", content);
    auto copy_big = [&] {
        EDict copy = ForHandle(hostmsg::kCopy);
        EDictSetString(&copy, N("SOURCE"), "big");
        EDictSetString(&copy, N("DESTINATION"), "big.copy");
        return Send(copy);
    };
    ASSERT_TRUE(copy_big());
    EXPECT_EQ(ReadText(host.file_root() / "big.copy"), content);
    // Replaces the good copy with a short text, so that the failing copy has an old destination
    // that is easy to tell from the source.
    WriteText(host.file_root() / "big.copy", "old");
    host.files().SetWriteFault(WriteFault::kFailMidway);
    EXPECT_FALSE(copy_big());
    host.files().SetWriteFault(WriteFault::kNone);
    EXPECT_EQ(ReadText(host.file_root() / "big.copy"), "old");
    ASSERT_FALSE(host.notes().empty());
    EXPECT_NE(host.notes().back().find("copy of \"big\" to \"big.copy\" failed"), std::string::npos)
        << host.notes().back();
}

// A record file over the host's limit is not read into memory: the read fails with a trace line that
// names the file (without a trailing "/") and the limit.
TEST_F(FileServiceTest, ARecordFileOverTheLimitFailsWithATraceLine) {
    const fs::path file = host.file_root() / "huge.rec";
    WriteText(file, "");
    // Grows the empty file to one byte over the limit without writing that much data, so the test
    // checks the exact boundary at little cost.
    fs::resize_file(file, vellum::kMaxRecordFileBytes + 1);
    EDict read = ForHandle(hostmsg::kLoad);
    EDictSetString(&read, N("FILENAME"), "huge.rec");
    EXPECT_FALSE(Send(read));
    EXPECT_FALSE(EDictHas(&read, N("DICT")));
    ASSERT_FALSE(host.notes().empty());
    EXPECT_EQ(host.notes().back(), "record file huge.rec was not read: it is larger than " +
                                       std::to_string(vellum::kMaxRecordFileBytes) + " bytes");
}

// CREATE decides whether a missing file may be made. Without it the write fails for "fresh", then
// succeeds once the file exists.
TEST_F(FileServiceTest, WriteWithoutCreateOnlyReplaces) {
    EDictChain dict;
    dict.SetLong(N("A"), 1);
    EDict record = ForHandle(hostmsg::kWrite);
    EDictSetString(&record, N("FILENAME"), "fresh");
    // The cast matters because the address loses its type on the way. It must be that of the
    // EDictInterface part, since that is how it is read back.
    EDictSetHandle(&record, N("DICT"), AddressToWire(static_cast<EDictInterface*>(&dict)));
    EXPECT_FALSE(Send(record));
    EXPECT_FALSE(fs::exists(host.file_root() / "fresh"));
    ASSERT_TRUE(Write("fresh", dict));
    EDict replace = ForHandle(hostmsg::kWrite);
    EDictSetString(&replace, N("FILENAME"), "fresh");
    EDictSetHandle(&replace, N("DICT"), AddressToWire(static_cast<EDictInterface*>(&dict)));
    EXPECT_TRUE(Send(replace));
    EDict none = ForHandle(hostmsg::kWrite);
    EDictSetLong(&none, N("CREATE"), 1);
    EDictSetString(&none, N("FILENAME"), "fresh");
    EXPECT_FALSE(Send(none));  // no DICT
}

TEST_F(FileServiceTest, DamagedRecordFileFailsWithATraceLineAndIsLeftAsItWas) {
    // The JSON stops within the first entry, so it starts like a proper record file but cannot be
    // parsed to its end.
    const std::string damaged = R"({"format": "vellum-record", "version": 1, "entries": [{"key": "A")";
    WriteText(host.file_root() / "RM", damaged);
    EDict read = ForHandle(hostmsg::kLoad);
    EDictSetString(&read, N("FILENAME"), "RM");
    EXPECT_FALSE(Send(read));
    EXPECT_FALSE(EDictHas(&read, N("DICT")));
    ASSERT_FALSE(host.notes().empty());
    EXPECT_NE(host.notes().back().find("RM"), std::string::npos) << host.notes().back();
    EXPECT_NE(host.notes().back().find("damaged"), std::string::npos) << host.notes().back();
    // rfind with position 0 matches only at the start, so this checks that the note begins with
    // these words.
    EXPECT_EQ(host.notes().back().rfind("record file RM is damaged", 0), 0u) << host.notes().back();
    EXPECT_EQ(ReadText(host.file_root() / "RM"), damaged);
}

TEST_F(FileServiceTest, TemporaryFilesOfUnfinishedWritesAreNotListed) {
    // Leaves a file behind as an interrupted write would. The prefix is what the service
    // recognises such files by.
    WriteText(host.file_root() / ".vellum-tmp-abc123", "half");
    EDict query = ForHandle(hostmsg::kQuery);
    ASSERT_TRUE(Send(query));
    const auto* listing = WireToAddress<FioQuery>(EDictGetHandle(&query, N("FioQuery")));
    EXPECT_STREQ(listing->EntryName(0), "inside");
    // A null name ends the listing. The counts below must agree with it, so the temporary file may
    // not show up in FILECOUNT either.
    EXPECT_EQ(listing->EntryName(1), nullptr);
    const auto* dict = WireToAddress<EDictInterface>(EDictGetHandle(&query, N("DICT")));
    EXPECT_EQ(dict->GetLong(N("FILECOUNT")), 0);
    EXPECT_EQ(dict->GetLong(N("FOLDERCOUNT")), 1);
}

// The size covers the whole tree, while the counts cover one level. "inside" in the file gives 6
// bytes and "12" in sub/more gives 2, so TREESIZE is 8, yet FILECOUNT stays 1.
TEST_F(FileServiceTest, QueryOfASubFolderAndItsTreeSize) {
    WriteText(host.file_root() / "inside" / "sub" / "more", "12");
    EDict query = ForHandle(hostmsg::kQuery);
    EDictSetString(&query, N("FOLDERNAME"), "Inside");
    // The key's presence asks for the size, and the 0 is overwritten by the answer.
    EDictSetLong(&query, N("TREESIZE"), 0);
    ASSERT_TRUE(Send(query));
    EXPECT_EQ(EDictGetLong(&query, N("TREESIZE")), 8);
    const auto* dict = WireToAddress<EDictInterface>(EDictGetHandle(&query, N("DICT")));
    // The request said "Inside", but the path comes back in the spelling on disk, with a slash at
    // its end.
    EXPECT_STREQ(dict->GetString(hostkey::PATH), "inside/");
    EXPECT_EQ(dict->GetLong(N("FILECOUNT")), 1);
    EXPECT_EQ(dict->GetLong(N("FOLDERCOUNT")), 1);
}

TEST_F(FileServiceTest, CreateOverAFileFails) {
    EDict create = ForHandle(hostmsg::kSet);
    EDictSetLong(&create, N("CREATE"), 1);
    EDictSetString(&create, N("DIRECTORY"), "file");
    // The change of folder is sent before the create request, although that was built first.
    // DIRECTORY is looked up in the handle's current folder at the time of the send, and only
    // within "inside" is the name "file" taken.
    EDict change_in = ForHandle(hostmsg::kSet);
    EDictSetLong(&change_in, N("CHANGE"), 1);
    EDictSetString(&change_in, N("DIRECTORY"), "inside");
    ASSERT_TRUE(Send(change_in));
    EXPECT_FALSE(Send(create));
    EXPECT_TRUE(fs::is_regular_file(host.file_root() / "inside" / "file"));
}

}  // namespace
