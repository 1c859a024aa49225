// Paths below a confined root: names matched in any case (an exact match first, else the smallest),
// the temporaries of unfinished writes never matched, symbolic links and files in a folder's place
// refused; and whole-file reads with their limit.
#include "vellum/services/confined_path.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vellum/services/atomic_file.h"
#include "test_support/host_data_fixture.h"

namespace {

using vellum::ConfinedRoot;
using vellum::ResolvedPath;
using vellum::testing::TempFolder;
using vellum::testing::WriteText;
namespace fs = std::filesystem;

// The confined root is a subfolder of the temporary folder, which leaves room beside it for links
// that lead into the root from outside.
class ConfinedPathTest : public ::testing::Test {
  protected:
    // "notes" and "NOTES" have to be two files, so these tests need a file system that tells case
    // apart.
    void SetUp() override {
        WriteText(root() / "Students" / "Ann" / "RM.json", "rm");
        WriteText(root() / "Students" / "Ann" / "notes", "exact");
        WriteText(root() / "Students" / "Ann" / "NOTES", "upper");
        WriteText(root() / "Students" / "Ann" / (std::string(vellum::kTemporaryFilePrefix) + "cm"), "x");
        WriteText(root() / "Menus" / "Main.JSON", "{}");
        WriteText(root() / "plain", "file");
        fs::create_symlink(root() / "Students", root() / "link");
    }
    fs::path root() const { return folder.path() / "root"; }

    TempFolder folder;
};

TEST_F(ConfinedPathTest, NamesResolveInAnyCaseToTheNamesOnDisk) {
    const ConfinedRoot confined(root(), false);
    // One path to resolve and what must come of it. An empty `names` stands for the root itself,
    // which resolves and exists.
    struct Case {
        std::vector<std::string> names;
        bool last_may_be_missing;
        bool resolves;
        std::vector<std::string> on_disk;  // when it resolves
        bool exists;
    };
    // The row with this exact name resolves, while "CM" does not: temporaries are kept out of the
    // search in any case, not out of exact matches.
    const std::string temporary = std::string(vellum::kTemporaryFilePrefix) + "cm";
    // "Notes" matches neither file exactly, so the smallest name is taken: 'N' (0x4E) sorts before
    // 'n' (0x6E), which puts "NOTES" ahead of "notes".
    const Case cases[] = {
        {{}, false, true, {}, true},
        {{"students", "ANN", "rm.JSON"}, false, true, {"Students", "Ann", "RM.json"}, true},
        {{"Students", "Ann", "notes"}, false, true, {"Students", "Ann", "notes"}, true},
        {{"Students", "Ann", "Notes"}, false, true, {"Students", "Ann", "NOTES"}, true},  // smallest
        {{"Students", "Ann", "new"}, true, true, {"Students", "Ann", "new"}, false},
        {{"Students", "Ann", "new"}, false, false, {}, false},
        {{"Students", "Bob", "new"}, true, false, {}, false},  // only the last may be missing
        {{"plain", "inside"}, true, false, {}, false},        // a file in a folder's place
        {{"link", "Ann"}, false, false, {}, false},           // a symbolic link
        {{"LINK"}, false, false, {}, false},
        {{"Students", "Ann", "CM"}, false, false, {}, false},  // no temporary matches
        {{"Students", "Ann", temporary}, false, true, {"Students", "Ann", temporary}, true},
        {{"Students", ".."}, false, false, {}, false},
        {{"Students", "a/b"}, false, false, {}, false},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Labels a failure with its row, for example "students|ANN|rm.JSON|".
        for (const std::string& name : c.names) shown += name + "|";
        SCOPED_TRACE(shown);
        const std::optional<ResolvedPath> resolved = confined.Resolve(c.names, c.last_may_be_missing);
        // An assertion, because the lines below read the result: a mismatch ends the test, and
        // later rows do not run.
        ASSERT_EQ(resolved.has_value(), c.resolves);
        if (!resolved) continue;
        EXPECT_EQ(resolved->names, c.on_disk);
        EXPECT_EQ(resolved->exists, c.exists);
        // Built from the root's own canonical path, since the temporary folder may itself be
        // reached through a link.
        fs::path expected = confined.path();
        for (const std::string& name : c.on_disk) expected /= name;
        EXPECT_EQ(resolved->path, expected);
    }
}

TEST_F(ConfinedPathTest, TheRootIsCanonicalWhetherItExistsOrNot) {
    // A link on the way to the root is followed, unlike links below it, which the table above
    // expects to be refused.
    fs::create_directory_symlink(root() / "Menus", folder.path() / "menus-link");
    EXPECT_EQ(ConfinedRoot(root() / "Students" / ".." / "Menus", false).path(), fs::canonical(root() / "Menus"));
    EXPECT_EQ(ConfinedRoot(folder.path() / "menus-link", false).path(), fs::canonical(root() / "Menus"));
    // fs::canonical fails on a missing path, so the expected value resolves the part that exists
    // and appends the rest.
    EXPECT_EQ(ConfinedRoot(root() / "Students" / ".." / "missing", false).path(),
              fs::canonical(root()) / "missing");
    // With true the missing folders are made, both "made" and "here" in one go.
    const ConfinedRoot made(root() / "made" / "here", true);
    EXPECT_TRUE(fs::is_directory(root() / "made" / "here"));
    EXPECT_EQ(made.path(), fs::canonical(root() / "made" / "here"));
}

TEST_F(ConfinedPathTest, FolderSearchesIgnoreCaseAndTemporaries) {
    // Follows the same rule as Resolve: without an exact match the smallest name wins. No match
    // gives an empty string.
    EXPECT_EQ(vellum::FindNameIgnoringCase(root() / "Students" / "Ann", "nOtEs"), "NOTES");
    EXPECT_EQ(vellum::FindNameIgnoringCase(root() / "Students" / "Ann", "cm"), "");
    EXPECT_EQ(vellum::FindNameIgnoringCase(root() / "Students" / "Ann", "."), "");
    // A missing folder is simply no match and raises no exception.
    EXPECT_EQ(vellum::FindNameIgnoringCase(root() / "missing", "notes"), "");
    // The extension is matched in any case too, and the path comes back as spelled on disk.
    EXPECT_EQ(vellum::FindJsonFile(root() / "Menus", "main"), root() / "Menus" / "Main.JSON");
    EXPECT_EQ(vellum::FindJsonFile(root() / "Menus", "other"), std::nullopt);
    EXPECT_EQ(vellum::FindJsonFile(root() / "Menus", ""), std::nullopt);
}

TEST_F(ConfinedPathTest, WholeFileReadsKeepToTheirLimit) {
    std::string error;
    // "file" has 4 bytes, so a limit of 4 still fits and 3 does not: the limit itself is allowed.
    EXPECT_EQ(vellum::ReadWholeFile(root() / "plain", 4, error), "file");
    EXPECT_EQ(vellum::ReadWholeFile(root() / "plain", 3, error), std::nullopt);
    EXPECT_EQ(error, "it is larger than 3 bytes");
    // A folder and a missing file give the same message, so callers cannot tell them apart by it.
    EXPECT_EQ(vellum::ReadWholeFile(root() / "Students", 100, error), std::nullopt);
    EXPECT_EQ(error, "not a readable file");
    EXPECT_EQ(vellum::ReadWholeFile(root() / "missing", 100, error), std::nullopt);
    EXPECT_EQ(error, "not a readable file");
    WriteText(root() / "empty", "");
    // An empty file is a successful read of "", not nullopt, which would fail this comparison.
    EXPECT_EQ(vellum::ReadWholeFile(root() / "empty", 100, error), "");
}

}  // namespace
