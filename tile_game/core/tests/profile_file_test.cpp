/*
 * Pins how ProfileFile parses, edits and stores sectioned key=value text. The in-memory cases go
 * from fromText through setValue to toText and compare exact bytes, so an edit that disturbs its
 * surroundings shows. The later cases go through save and load in a ScratchFolder and check the
 * file left on disk as well as the returned flag. One long mixed run compares an edited profile
 * with one parsed afresh from its own text, which ties look-ups, insertions and output together.
 */
#include "core/profile_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <random>

#include "scratch_folder.h"

namespace pairlane {
namespace {

namespace fs = std::filesystem;

using pairlane::test_support::ScratchFolder;

std::string readFile(const fs::path& p) {
    return pairlane::test_support::readWholeFile(p);
}
void writeFile(const fs::path& p, const std::string& t) {
    pairlane::test_support::writeWholeFile(p, t);
}

TEST(ProfileFile, MatchesSectionsAndKeysWithoutCaseAndTrimsValues) {
    // The section and key spellings differ between text and look-up, so folding the case of just
    // one side would fail. The spaces around both key and value must go as well.
    const auto f = ProfileFile::fromText("[settings]\n  sOUND  =   0  \n[Other]\nSound=7\n");
    EXPECT_EQ(f.value("Settings", "Sound"), "0");
    EXPECT_EQ(f.value("OTHER", "sound"), "7");
    EXPECT_EQ(f.value("Settings", "Missing"), std::nullopt);
    EXPECT_EQ(f.value("Nowhere", "Sound"), std::nullopt);
}

TEST(ProfileFile, FirstOfDuplicateKeysAndSectionsCounts) {
    // B stands in the second [S] alone. A parser that merged the two sections would still give
    // A=1, so B is what tells merging from ignoring.
    const auto f = ProfileFile::fromText("[S]\nA=1\nA=2\n[S]\nA=3\nB=4\n");
    EXPECT_EQ(f.value("S", "A"), "1");
    // Only the first section of a name is looked at.
    EXPECT_EQ(f.value("S", "B"), std::nullopt);
}

TEST(ProfileFile, CommentsAndLinesWithoutEqualsAreNotKeys) {
    // If the bare line A counted as a key with no value, the rule that the first duplicate wins
    // would give an empty text here instead of 2.
    const auto f = ProfileFile::fromText("[S]\n;A=1\nA\nA=2\n");
    EXPECT_EQ(f.value("S", "A"), "2");
}

TEST(ProfileFile, KeysBeforeAnySectionBelongToNone) {
    const auto f = ProfileFile::fromText("A=1\n[S]\nB=2\n");
    EXPECT_EQ(f.value("S", "A"), std::nullopt);
    EXPECT_EQ(f.value("S", "B"), "2");
}

// The text goes behind "K=" in a one-line section, and expected is what integer() makes of it,
// held within the 32-bit signed range.
struct NumberCase {
    const char* text;
    std::int32_t expected;
};

// GoogleTest finds this by the argument's namespace. Without it a failing case would be shown as
// the raw bytes of the struct, which hold a pointer and not the text.
void PrintTo(const NumberCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << "\"" << c.text << "\"";
}

class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTest, ReadsTheLeadingDecimalNumber) {
    const auto f = ProfileFile::fromText(std::string("[S]\nK=") + GetParam().text + "\n");
    // The fallback 42 is none of the expected values, so falling back for "abc" or for an empty
    // value would show: both must give 0, because the key exists.
    EXPECT_EQ(f.integer("S", "K", 42), GetParam().expected);
}

// Reading stops at the first character that can't continue the number: "1 2" gives 1 and "0x10"
// gives 0. Numbers beyond the range stick at its ends. The lowest one is written as -2147483647 -
// 1 because 2147483648 alone does not fit an int.
INSTANTIATE_TEST_SUITE_P(Cases, LeadingNumberTest,
                         ::testing::Values(NumberCase{"12", 12}, NumberCase{"12abc", 12},
                                           NumberCase{"abc", 0}, NumberCase{"", 0}, NumberCase{"-5", -5},
                                           NumberCase{"+7x", 7}, NumberCase{"1 2", 1},
                                           NumberCase{"99999999999999999999999", 2147483647},
                                           NumberCase{"-99999999999999999999999", -2147483647 - 1},
                                           NumberCase{"0x10", 0}));

TEST(ProfileFile, MissingKeyGivesTheFallbackButAnEmptyValueGivesZero) {
    const auto f = ProfileFile::fromText("[S]\nEmpty=\n");
    EXPECT_EQ(f.integer("S", "Absent", 42), 42);
    EXPECT_EQ(f.integer("S", "Empty", 42), 0);
    EXPECT_EQ(f.text("S", "Absent", "dflt", 255), "dflt");
    EXPECT_EQ(f.text("S", "Empty", "dflt", 255), "");
}

TEST(ProfileFile, UnsignedValuesAreClampedToThirtyTwoBits) {
    // Wrapping instead of clamping would turn 99999999999 into 1215752191 and -3 into 4294967293.
    // The last value is the largest that fits and must pass unchanged.
    const auto f = ProfileFile::fromText("[S]\nBig=99999999999\nNeg=-3\nOk=4294967295\n");
    EXPECT_EQ(f.unsignedInteger("S", "Big", 1), 4294967295u);
    EXPECT_EQ(f.unsignedInteger("S", "Neg", 1), 0u);
    EXPECT_EQ(f.unsignedInteger("S", "Ok", 1), 4294967295u);
}

TEST(ProfileFile, TextIsCutAtACharacterBoundary) {
    // "ä" is two bytes; four of them are eight bytes but four characters.
    const auto f = ProfileFile::fromText("[S]\nName=\xC3\xA4\xC3\xA4\xC3\xA4\xC3\xA4\n");
    // The limit counts characters: 3 keeps three letters, which are six bytes. A limit in bytes
    // would have kept one.
    EXPECT_EQ(f.text("S", "Name", "", 3), "\xC3\xA4\xC3\xA4\xC3\xA4");
    EXPECT_EQ(truncateUtf8("abc", 5), "abc");
    EXPECT_EQ(truncateUtf8("abcdef", 0), "");
}

TEST(ProfileFile, SetValueReplacesInPlaceAndKeepsEverythingElse) {
    auto f = ProfileFile::fromText("; my notes\n[Settings]\nsound = 1\nMine=x\n\n[Keep]\nA=1\n");
    f.setValue("SETTINGS", "Sound", "0");
    // The changed line takes the caller's spelling of the key and loses its spaces, while the
    // section header keeps its own spelling although the caller wrote SETTINGS.
    EXPECT_EQ(f.toText(), "; my notes\n[Settings]\nSound=0\nMine=x\n\n[Keep]\nA=1\n");
}

TEST(ProfileFile, NewKeyGoesToTheEndOfItsSectionBeforeTheBlankLine) {
    auto f = ProfileFile::fromText("[Settings]\nA=1\n\n[Keep]\nB=2\n");
    f.setValue("Settings", "C", "3");
    // C goes right after the last filled line, so the blank line goes on separating the two
    // sections.
    EXPECT_EQ(f.toText(), "[Settings]\nA=1\nC=3\n\n[Keep]\nB=2\n");
}

TEST(ProfileFile, MissingSectionIsAppended) {
    // The text lacks a final line break. It has to be added before the new header, or the header
    // would run on from B=2.
    auto f = ProfileFile::fromText("[Keep]\nB=2");
    f.setValue("BestScores", "Name1", "Ann");
    EXPECT_EQ(f.toText(), "[Keep]\nB=2\n\n[BestScores]\nName1=Ann\n");
    ProfileFile empty;
    empty.setValue("S", "K", "v");
    // With nothing before it, a new section gets no blank line in front.
    EXPECT_EQ(empty.toText(), "[S]\nK=v\n");
}

TEST(ProfileFile, KeepsCrlfLineEndings) {
    auto f = ProfileFile::fromText("[S]\r\nA=1\r\n");
    // A carriage return left on the line would make this value "1\r".
    EXPECT_EQ(f.value("S", "A"), "1");
    f.setValue("S", "B", "2");
    EXPECT_EQ(f.toText(), "[S]\r\nA=1\r\nB=2\r\n");
}

TEST(ProfileFile, KeepsAByteOrderMark) {
    auto f = ProfileFile::fromText("\xEF\xBB\xBF[S]\nA=1\n");
    // The mark stands in front of the first bracket. Unless the parser steps over it, the line is
    // no section header and A belongs to no section.
    EXPECT_EQ(f.value("S", "A"), "1");
    EXPECT_EQ(f.toText(), "\xEF\xBB\xBF[S]\nA=1\n");
}

TEST(ProfileFile, LineBreaksInAValueCannotAddLines) {
    ProfileFile f;
    f.setValue("S", "Name", "evil\n[Settings]\r\nSound=9");
    // Each break character becomes one space, so "\n" leaves one and "\r\n" leaves two. Written as
    // they are, they would start a section of their own inside the file.
    EXPECT_EQ(f.toText(), "[S]\nName=evil [Settings]  Sound=9\n");
}

TEST(ProfileFile, BinaryJunkParsesWithoutCrashAndKeepsItsBytes) {
    // The standard fixes the output of mt19937 for a given seed, so each run parses the same junk.
    std::mt19937 random(7);
    std::string junk;
    for (int i = 0; i < 20000; ++i) junk.push_back(static_cast<char>(random() & 0xff));
    // The line break after the first junk ends its last line, so that [S] starts a line of its
    // own. The second junk then falls inside that section.
    const std::string text = junk + "\n[S]\nA=1\n" + junk;
    auto f = ProfileFile::fromText(text);
    EXPECT_EQ(f.value("S", "A"), "1");
    // Nothing of the junk is lost when a key is changed.
    f.setValue("S", "A", "2");
    EXPECT_NE(f.toText().find(junk.substr(0, 100)), std::string::npos);
}

TEST(ProfileFile, ASaveThatWouldPassTheReadLimitLeavesTheFileAsItWas) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    const std::string head = "[Settings]\nSound=1\n[BestScores]\n";
    // With the line break added below, the file ends 19 bytes short of the limit. The padding is
    // one long comment line, so it adds no key.
    const std::string padding(ProfileFile::kMaxFileBytes - head.size() - 20, ';');
    const std::string nearlyFull = head + padding + "\n";
    writeFile(path, nearlyFull);
    auto f = ProfileFile::load(path);
    ASSERT_TRUE(f.writable());
    ASSERT_EQ(f.value("Settings", "Sound"), "1");
    f.setValue("Settings", "Sound", "0");
    // This line takes 47 bytes with its key and line break, more than the 19 left. The change to
    // Sound keeps its length and would have fitted, but the save is refused as a whole.
    f.setValue("BestScores", "Name1", std::string(40, 'n'));
    EXPECT_FALSE(f.save(path));
    EXPECT_EQ(readFile(path), nearlyFull);
    // Every later start still reads it.
    EXPECT_EQ(ProfileFile::load(path).value("Settings", "Sound"), "1");
}

TEST(ProfileFile, AFileOfExactlyTheReadLimitIsWrittenAndReadBack) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    const std::string head = "[S]\nA=1\n";
    // One byte is left for the final line break, so the size is exactly kMaxFileBytes: the limit
    // itself is still allowed, both for writing and for reading.
    const std::string text = head + std::string(ProfileFile::kMaxFileBytes - head.size() - 1, ';') + "\n";
    ASSERT_EQ(text.size(), ProfileFile::kMaxFileBytes);
    ASSERT_TRUE(ProfileFile::fromText(text).save(path));
    const auto back = ProfileFile::load(path);
    EXPECT_TRUE(back.writable());
    EXPECT_EQ(back.value("S", "A"), "1");
}

TEST(ProfileFile, LookUpsInALongFileCostNothingBesideItsLoad) {
    // A million empty lines and the keys at the very end: a look-up that scanned the lines would make
    // two hundred of them far slower than the one load that reads them.
    const std::string text = std::string(1'000'000, '\n') + "[Settings]\nSound=0\n[BestScores]\nName1=Ann\n";
    using Clock = std::chrono::steady_clock;
    // The load time is the yardstick for the limits below, which keeps them independent of the
    // speed of the machine.
    const auto start = Clock::now();
    auto f = ProfileFile::fromText(text);
    const auto loaded = Clock::now();
    int found = 0;
    for (int i = 0; i < 100; ++i) {
        found += f.value("Settings", "Sound").has_value() ? 1 : 0;
        // These keys are all absent. A miss is the costly case for a scan, since it can't stop
        // early, and it is also why found ends at 100 and not 200.
        found += f.value("BestScores", "Time" + std::to_string(i)).has_value() ? 1 : 0;
    }
    const auto looked = Clock::now();
    EXPECT_EQ(found, 100);
    EXPECT_LT(looked - loaded, (loaded - start) / 4);
    // Keys added to a section and a new one go in without a scan too (the lines may move once, when
    // their room grows), and to the same places.
    const auto beforeSets = Clock::now();
    for (int i = 0; i < 50; ++i) f.setValue("Settings", "Key" + std::to_string(i), "1");
    f.setValue("Fresh", "A", "1");
    EXPECT_LT(Clock::now() - beforeSets, 2 * (loaded - start));
    EXPECT_EQ(f.value("Settings", "Key49"), "1");
    // The fifty keys went in ahead of [BestScores], so Name1 must still be found after its line
    // has moved down.
    EXPECT_EQ(f.value("BestScores", "Name1"), "Ann");
    EXPECT_EQ(f.value("Fresh", "A"), "1");
}

TEST(ProfileFile, ChangedProfilesReadAsTheirTextReadsAfreshAfterEveryChange) {
    // Sections of every kind: with blank lines, comments, a duplicate, keys before any section.
    const std::string start =
        "Loose=1\n[Settings]\nSound = 1\n; a note\n\n\n[Other]\nA=1\nA=2\n\n[settings]\nSound=9\nLate=3\n"
        "[Empty]\n\n[Last]\nZ=26";
    // Two names come in two spellings, and New and Third don't exist at the start, so the run
    // mixes replacing, inserting and creating sections.
    const char* const sections[] = {"Settings", "SETTINGS", "Other", "Empty", "Last", "New", "new", "Third"};
    const char* const keys[] = {"Sound", "sound", "A", "Late", "Z", "Loose", "Fresh", "Name1"};
    // The fixed seed makes a failure repeatable: the step in its message is reached by the same
    // changes in the next run.
    std::mt19937 random(11);
    auto f = ProfileFile::fromText(start);
    EXPECT_EQ(f.value("Settings", "Late"), std::nullopt);  // only in the duplicate section
    EXPECT_EQ(f.value("Other", "A"), "1");
    for (int step = 0; step < 300; ++step) {
        const char* section = sections[random() % std::size(sections)];
        const char* key = keys[random() % std::size(keys)];
        f.setValue(section, key, std::to_string(step));
        // The fresh parse has no memory of earlier edits, so it serves as the reference: a
        // position gone stale in f shows up as a difference.
        const auto fresh = ProfileFile::fromText(f.toText());
        for (const char* s : sections) {
            for (const char* k : keys) ASSERT_EQ(f.value(s, k), fresh.value(s, k)) << step << " " << s << " " << k;
        }
        // The next change lands where it would in the file read afresh.
        auto freshChanged = fresh;
        // The first Probe in a section is an insertion, later ones replace it in place. It stays
        // in f, so the following steps work on text that has it.
        f.setValue(section, "Probe", "p");
        freshChanged.setValue(section, "Probe", "p");
        ASSERT_EQ(f.toText(), freshChanged.toText()) << step;
    }
}

TEST(ProfileFile, SaveWritesAtomicallyAndLeavesNoTemporaryFile) {
    ScratchFolder dir;
    // The folder "sub" is not made here, so save has to create it.
    const auto path = dir.path() / "sub" / "pairlane.ini";
    auto f = ProfileFile::fromText("[S]\nA=1\n");
    ASSERT_TRUE(f.save(path));
    EXPECT_EQ(readFile(path), "[S]\nA=1\n");
    f.setValue("S", "A", "2");
    ASSERT_TRUE(f.save(path));
    EXPECT_EQ(ProfileFile::load(path).value("S", "A"), "2");
    // The folder must hold the profile alone; a leftover temporary file would make the count 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator{}), 1);
}

TEST(ProfileFile, FailedSaveKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    writeFile(path, "[S]\nA=1\n");
    // This bars creating and renaming files in the folder, while the file itself stays writable. A
    // save that wrote straight into the old file would get through and fail the test.
    fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
    auto f = ProfileFile::load(path);
    f.setValue("S", "A", "2");
    EXPECT_FALSE(f.save(path));
    // Given back at once, because nothing can be removed from a folder without write permission.
    // The check above is an EXPECT, so this line is reached even when it fails.
    fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(readFile(path), "[S]\nA=1\n");
}

TEST(ProfileFile, SaveKeepsThePermissionsOfTheOldFile) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    writeFile(path, "[S]\nA=1\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    // This profile was never loaded from the path, so the permissions have to come from the file
    // being replaced.
    ASSERT_TRUE(ProfileFile::fromText("[S]\nA=2\n").save(path));
    EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readFile(path), "[S]\nA=2\n");
}

TEST(ProfileFile, SaveUnderAFileInsteadOfAFolderFails) {
    ScratchFolder dir;
    writeFile(dir.path() / "plain", "not a folder");
    EXPECT_FALSE(ProfileFile::fromText("[S]\nA=1\n").save(dir.path() / "plain" / "pairlane.ini"));
    EXPECT_EQ(readFile(dir.path() / "plain"), "not a folder");
}

TEST(ProfileFile, MissingFileLoadsEmptyAndWritable) {
    ScratchFolder dir;
    const auto f = ProfileFile::load(dir.path() / "none.ini");
    // A missing file is the normal first start, unlike a file that exists but can't be read: a
    // later save may create it.
    EXPECT_TRUE(f.writable());
    EXPECT_EQ(f.toText(), "");
}

TEST(ProfileFile, OversizedFileIsNeitherReadNorWrittenOver) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    // A valid key stands at the front and the size is 8 bytes over the limit, so finding no A
    // shows that not even the beginning is used.
    const std::string big = "[S]\nA=1\n" + std::string(ProfileFile::kMaxFileBytes, 'x');
    writeFile(path, big);
    auto f = ProfileFile::load(path);
    EXPECT_FALSE(f.writable());
    EXPECT_EQ(f.value("S", "A"), std::nullopt);
    // The change is accepted in memory; it is save that refuses, so what was not read can't be
    // overwritten by a nearly empty profile.
    f.setValue("S", "A", "2");
    EXPECT_FALSE(f.save(path));
    EXPECT_EQ(fs::file_size(path), big.size());
}

TEST(ProfileFile, AFolderInPlaceOfTheFileIsNotReadable) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    fs::create_directories(path);
    auto f = ProfileFile::load(path);
    EXPECT_FALSE(f.writable());
    EXPECT_FALSE(f.save(path));
    // A save that moved its result into place by first clearing the path would have removed the
    // folder.
    EXPECT_TRUE(fs::is_directory(path));
}

}  // namespace
}  // namespace pairlane
