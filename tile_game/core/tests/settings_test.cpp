/*
 * Checks how the [Settings] section is read, corrected and written back, and how the path of the
 * ini file is chosen. Reading tests feed short texts through fromSettingsLines, while saving tests
 * load a scratch file, save it and then inspect the raw text or load it again, because foreign
 * content has to survive. The path tests fill a SettingsLocation and resolve it, mostly with a
 * predicate in place of the real check for a writable folder.
 */
#include "core/settings.h"

#include <gtest/gtest.h>

#include <ostream>
#include <random>

#include "core/profile_file.h"
#include "scratch_folder.h"

namespace pairlane {
namespace {

namespace fs = std::filesystem;
using test_support::readWholeFile;
using test_support::ScratchFolder;
using test_support::writeWholeFile;

// Compared byte for byte with a freshly saved file, so a new key, another order or a changed
// default has to be repeated here.
constexpr const char* kDefaultSettingsText =
    "[Settings]\n"
    "DetectMode=1\n"
    "UseTimer=1\n"
    "Sound=1\n"
    "Cells=8\n"
    "RevealColor=65535\n"
    "MatchColor=65280\n"
    "FlipColor=255\n"
    "Players=1\n"
    "ZoomEffects=1\n"
    "FlipFlash=1\n"
    "Duplicates=0\n";

// Supplies the section header, so callers pass bare key lines. The default height of 768 leaves
// room for every board side, and only tests of the fit need another one.
GameSettings fromSettingsLines(const std::string& lines, int screenHeight = 768) {
    return readSettings(ProfileFile::fromText("[Settings]\n" + lines), screenHeight);
}

TEST(Settings, ColourDefaultsAreTheStoredValues) {
    EXPECT_EQ(kDefaultRevealColor, 65535u);
    EXPECT_EQ(kDefaultMatchColor, 65280u);
    EXPECT_EQ(kDefaultFlipColor, 255u);
    // Three different channel values make any mix-up of red, green and blue visible.
    EXPECT_EQ(colorBlue(makeColorValue(1, 2, 3)), 3);
    EXPECT_EQ(colorGreen(makeColorValue(1, 2, 3)), 2);
    EXPECT_EQ(colorRed(makeColorValue(1, 2, 3)), 1);
}

TEST(Settings, FreshStartWritesEveryKeyInOrderWithItsDefault) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    // The scratch folder is empty, so this loads from a file that does not exist, and the save
    // below has to create it.
    const GameSettings loaded = loadSettings(path, 768);
    EXPECT_EQ(loaded, GameSettings{});
    ASSERT_TRUE(saveSettings(path, loaded));
    EXPECT_EQ(readWholeFile(path), kDefaultSettingsText);
}

// Every field is set away from its default; a key forgotten in either reading or writing would
// come back as the default and fail the comparison.
TEST(Settings, RoundTripsEveryValue) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    GameSettings s;
    s.useTimer = false;
    s.sound = false;
    s.cells = 4;
    s.detectMode = false;
    s.zoomEffects = false;
    s.flipFlash = false;
    s.duplicates = true;
    s.players = 2;
    s.revealColor = makeColorValue(1, 2, 3);
    s.matchColor = makeColorValue(10, 20, 30);
    s.flipColor = makeColorValue(200, 100, 50);
    ASSERT_TRUE(saveSettings(path, s));
    EXPECT_EQ(loadSettings(path, 768), s);
}

TEST(Settings, CellsFiveStartsOnEightAndIsWrittenBackAsEight) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    writeWholeFile(path, "[Settings]\nCells=5\n");
    const GameSettings s = loadSettings(path, 768);
    EXPECT_EQ(s.cells, 8);
    // Loading only corrects the value in memory; the file keeps its 5 until this save.
    ASSERT_TRUE(saveSettings(path, s));
    EXPECT_EQ(ProfileFile::load(path).value("Settings", "Cells"), "8");
}

// The line is the full text after the section header, newline included; an empty one stands for a
// missing key.
struct CellsCase {
    const char* line;
    int screenHeight;
    int expected;
};

void PrintTo(const CellsCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << "\"" << c.line << "\" on " << c.screenHeight;
}

class CellsTest : public ::testing::TestWithParam<CellsCase> {};

TEST_P(CellsTest, OnlyBoardSidesThatFitAreTaken) {
    EXPECT_EQ(fromSettingsLines(GetParam().line, GetParam().screenHeight).cells, GetParam().expected);
}

// A side that is no board or does not fit falls back to 8, not to the nearest side. Side 10 needs
// a height of at least 600, so 599 already gives 8. Reading stops at the first non-digit, which is
// why 6x still counts as 6.
INSTANTIATE_TEST_SUITE_P(Cases, CellsTest,
                         ::testing::Values(CellsCase{"Cells=4\n", 768, 4}, CellsCase{"Cells=6\n", 768, 6},
                                           CellsCase{"Cells=8\n", 768, 8}, CellsCase{"Cells=10\n", 768, 10},
                                           CellsCase{"Cells=10\n", 600, 10}, CellsCase{"Cells=10\n", 599, 8},
                                           CellsCase{"Cells=10\n", 480, 8}, CellsCase{"Cells=5\n", 768, 8},
                                           CellsCase{"Cells=0\n", 768, 8}, CellsCase{"Cells=-4\n", 768, 8},
                                           CellsCase{"Cells=abc\n", 768, 8}, CellsCase{"Cells=6x\n", 768, 6},
                                           CellsCase{"", 768, 8}));

// The same limits as in the cases above, asked of the rule directly. A height of 0 refuses
// nothing, so an unknown screen does not cost the player the large board.
TEST(Settings, BoardSideFitsTheScreenByOneRule) {
    EXPECT_TRUE(boardSideFitsScreen(8, 480));
    EXPECT_FALSE(boardSideFitsScreen(10, 599));
    EXPECT_TRUE(boardSideFitsScreen(10, 600));
    EXPECT_TRUE(boardSideFitsScreen(10, 0));  // unknown screen
}

struct ColorCase {
    const char* text;
    ColorValue expected;
};

void PrintTo(const ColorCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << "\"" << c.text << "\"";
}

class RevealColorTest : public ::testing::TestWithParam<ColorCase> {};

TEST_P(RevealColorTest, ReadsLeadingDigitsAndZeroMeansTheDefault) {
    EXPECT_EQ(fromSettingsLines(std::string("RevealColor=") + GetParam().text + "\n").revealColor,
              GetParam().expected);
}

// Zero doubles as the mark for no usable value, so a stored 0 cannot be told from junk and yields
// the default. That covers -1 too, as a negative number does not wrap to a large unsigned one. Too
// many digits stop at 4294967295.
INSTANTIATE_TEST_SUITE_P(Cases, RevealColorTest,
                         ::testing::Values(ColorCase{"abc", kDefaultRevealColor},
                                           ColorCase{"0", kDefaultRevealColor},
                                           ColorCase{"", kDefaultRevealColor},
                                           ColorCase{"-1", kDefaultRevealColor},
                                           ColorCase{"16711680", 16711680u}, ColorCase{"255xyz", 255u},
                                           ColorCase{"99999999999", 4294967295u}));

TEST(Settings, EachColourHasItsOwnDefault) {
    // Three ways to end up at zero, one for each colour: a literal 0, text without digits and an
    // empty value.
    const GameSettings s = fromSettingsLines("RevealColor=0\nMatchColor=junk\nFlipColor=\n");
    EXPECT_EQ(s.revealColor, kDefaultRevealColor);
    EXPECT_EQ(s.matchColor, kDefaultMatchColor);
    EXPECT_EQ(s.flipColor, kDefaultFlipColor);
}

struct PlayersCase {
    const char* text;
    int expected;
};

void PrintTo(const PlayersCase& c, std::ostream* out) {
    std::ostream& os = *out;
    os << "\"" << c.text << "\"";
}

class PlayersTest : public ::testing::TestWithParam<PlayersCase> {};

TEST_P(PlayersTest, AnythingButOneOrTwoIsOne) {
    EXPECT_EQ(fromSettingsLines(std::string("Players=") + GetParam().text + "\n").players,
              GetParam().expected);
}

// Numbers out of range are not clamped to the nearest end: 3 becomes 1, not 2. Leading digits are
// enough, so "2 players" gives 2.
INSTANTIATE_TEST_SUITE_P(Cases, PlayersTest,
                         ::testing::Values(PlayersCase{"1", 1}, PlayersCase{"2", 2}, PlayersCase{"0", 1},
                                           PlayersCase{"3", 1}, PlayersCase{"-2", 1}, PlayersCase{"abc", 1},
                                           PlayersCase{"2 players", 2}));

TEST(Settings, FlagsReadAsZeroOrOneAndAreWrittenSo) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    // Any number other than 0 switches a flag on, negative ones included. The save then writes
    // plain 1 or 0, so 5, -3, 2 and 7 all turn into 1.
    writeWholeFile(
        path, "[Settings]\nUseTimer=5\nSound=-3\nDetectMode=0\nZoomEffects=2\nFlipFlash=abc\nDuplicates=7\n");
    const GameSettings s = loadSettings(path, 768);
    EXPECT_TRUE(s.useTimer);
    EXPECT_TRUE(s.sound);
    EXPECT_FALSE(s.detectMode);
    EXPECT_TRUE(s.zoomEffects);
    EXPECT_FALSE(s.flipFlash);  // present without digits reads as 0
    EXPECT_TRUE(s.duplicates);
    ASSERT_TRUE(saveSettings(path, s));
    const auto f = ProfileFile::load(path);
    for (const char* key : {"UseTimer", "Sound", "ZoomEffects", "Duplicates"})
        EXPECT_EQ(f.value("Settings", key), "1") << key;
    for (const char* key : {"DetectMode", "FlipFlash"}) EXPECT_EQ(f.value("Settings", key), "0") << key;
}

TEST(Settings, SavingKeepsOtherSectionsAndReplacesKeysInPlace) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    // Section and key are in lower case and the lines end in CRLF, unlike what a fresh save
    // writes.
    writeWholeFile(path, "[BestScores]\r\nName1=Ann\r\n\r\n[settings]\r\nsound=0\r\nMyKey=mine\r\n");
    GameSettings s = loadSettings(path, 768);
    // Sound defaults to on, so reading it as off proves that the lower-case names were found.
    EXPECT_FALSE(s.sound);
    s.sound = true;
    ASSERT_TRUE(saveSettings(path, s));
    const std::string text = readWholeFile(path);
    // The sound line is replaced where it stands and takes the spelling of the save, MyKey keeps
    // its place, and missing keys follow after it with the file's own CRLF line ends.
    EXPECT_EQ(
        text.rfind("[BestScores]\r\nName1=Ann\r\n\r\n[settings]\r\nSound=1\r\nMyKey=mine\r\nDetectMode=1\r\n",
                   0),
        0u)
        << text;
    // A second section would appear if the save compared section names by exact case.
    EXPECT_EQ(text.find("\n[Settings]"), std::string::npos);
}

TEST(Settings, HostileFilesLoadAsDefaultsAndAreRewrittenCleanly) {
    // The seed is fixed and the generator's sequence is laid down by the standard, so each run
    // tests the same 50000 bytes.
    std::mt19937 random(11);
    std::string junk;
    for (int i = 0; i < 50000; ++i) junk.push_back(static_cast<char>(random() & 0xff));
    // Two million nines overflow any integer type, yet the flag must still read as on, which is
    // also its default.
    const std::string hugeLine = "[Settings]\nUseTimer=" + std::string(2 * 1024 * 1024, '9') + "\n";
    // The last entry needs its length spelled out, because a plain literal would end at the first
    // zero byte. The 16 covers three zeros, ten characters of header, a zero, a newline and the
    // literal's closing zero.
    const std::vector<std::string> files = {
        junk,
        hugeLine,
        std::string(3 * 1024 * 1024, 'x'),
        "[Other]\nSound=0\n",
        "[Settings\nSound=0\n",
        "[Settings]\nSound\n=0\n",
        "",
        std::string("\0\0\0[Settings]\0\n", 16),
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(i);
        ScratchFolder dir;
        const auto path = dir.path() / "pairlane.ini";
        writeWholeFile(path, files[i]);
        const GameSettings s = loadSettings(path, 768);
        EXPECT_EQ(s, GameSettings{});
        ASSERT_TRUE(saveSettings(path, s));
        EXPECT_EQ(loadSettings(path, 768), GameSettings{});
        // What was there before is still there.
        const std::string text = readWholeFile(path);
        // Entry 1 has a real UseTimer line that the save may replace, so its old text need not
        // survive whole. The others have no valid key to replace and must still be found unbroken.
        if (i != 1) {
            EXPECT_NE(text.find(files[i]), std::string::npos);
        }
        const auto rewritten = ProfileFile::load(path);
        for (const char* key : {"DetectMode", "UseTimer", "Sound", "Cells", "RevealColor", "MatchColor",
                                "FlipColor", "Players", "ZoomEffects", "FlipFlash", "Duplicates"}) {
            EXPECT_TRUE(rewritten.value("Settings", key).has_value()) << key;
        }
    }
}

TEST(Settings, DuplicateKeysTakeTheFirstAndTheWriteReplacesIt) {
    ScratchFolder dir;
    const auto path = dir.path() / "pairlane.ini";
    // The first line decides: 6 wins over the 10 below it and over the 4 in the repeated section,
    // before and after the save.
    writeWholeFile(path, "[Settings]\nCells=6\nCells=10\n[Settings]\nCells=4\n");
    const GameSettings s = loadSettings(path, 768);
    EXPECT_EQ(s.cells, 6);
    ASSERT_TRUE(saveSettings(path, s));
    EXPECT_EQ(loadSettings(path, 768).cells, 6);
}

TEST(SettingsPath, OptionWinsOverEnvironmentWhichWinsOverTheProgramFolder) {
    // This one object is changed step by step, so each expectation depends on all the assignments
    // above it and the order must stay.
    SettingsLocation where;
    where.programPath = "/opt/games/pairlane";
    where.xdgConfigHome = "/home/u/.cfg";
    where.home = "/home/u";
    // These replace the look at the real disk; the answer decides whether the ini file may sit
    // beside the program.
    const auto writable = [](const fs::path&) { return true; };
    const auto readOnly = [](const fs::path&) { return false; };
    EXPECT_EQ(resolveSettingsPath(where, writable), fs::path("/opt/games/pairlane.ini"));
    EXPECT_EQ(resolveSettingsPath(where, readOnly), fs::path("/home/u/.cfg/pairlane/pairlane.ini"));
    where.xdgConfigHome = "relative/cfg";
    // A relative XDG folder is ignored as if unset, and the path falls back to .config under the
    // home folder.
    EXPECT_EQ(resolveSettingsPath(where, readOnly), fs::path("/home/u/.config/pairlane/pairlane.ini"));
    where.xdgConfigHome.reset();
    EXPECT_EQ(resolveSettingsPath(where, readOnly), fs::path("/home/u/.config/pairlane/pairlane.ini"));
    where.iniEnvironment = "/tmp/env.ini";
    EXPECT_EQ(resolveSettingsPath(where, writable), fs::path("/tmp/env.ini"));
    where.iniOption = "/tmp/option.ini";
    EXPECT_EQ(resolveSettingsPath(where, writable), fs::path("/tmp/option.ini"));
    where.iniOption = "";
    // An empty option counts as not given, so the environment decides again.
    EXPECT_EQ(resolveSettingsPath(where, writable), fs::path("/tmp/env.ini"));
}

TEST(SettingsPath, ALongProgramPathIsTakenWhole) {
    // Each pass adds 26 characters, which ends at 417; a path cut to a fixed buffer would lose the
    // file name.
    std::string folder = "/";
    while (folder.size() < 400) folder += "a_rather_long_folder_name/";
    SettingsLocation where;
    where.programPath = folder + "pairlane";
    EXPECT_EQ(resolveSettingsPath(where, [](const fs::path&) { return true; }),
              fs::path(folder + "pairlane.ini"));
}

TEST(SettingsPath, UsesTheRealFolderTest) {
    ScratchFolder dir;
    SettingsLocation where;
    where.programPath = dir.path() / "pairlane";
    where.home = "/nonexistent-home";
    // Without a predicate the folder is really examined: the scratch folder can be written, while
    // the missing one below sends the path to the home folder, which itself need not exist.
    EXPECT_EQ(resolveSettingsPath(where), dir.path() / "pairlane.ini");
    where.programPath = "/nonexistent-folder/pairlane";
    EXPECT_EQ(resolveSettingsPath(where), fs::path("/nonexistent-home/.config/pairlane/pairlane.ini"));
}

TEST(SettingsPath, ReadsTheIniOption) {
    using Args = std::vector<std::string>;
    EXPECT_EQ(iniOptionFromArguments(Args{"--ini", "/x/y.ini"}), "/x/y.ini");
    EXPECT_EQ(iniOptionFromArguments(Args{"-v", "--ini=/z.ini"}), "/z.ini");
    // The option stands last, so there is no value to take.
    EXPECT_EQ(iniOptionFromArguments(Args{"--ini"}), std::nullopt);
    // Sharing the first letters is not enough; the option must match whole or be followed by an
    // equals sign.
    EXPECT_EQ(iniOptionFromArguments(Args{"--inifile", "a"}), std::nullopt);
    EXPECT_EQ(iniOptionFromArguments(Args{}), std::nullopt);
}

TEST(SettingsPath, TakesTheEnvironmentOfTheProcess) {
    ::setenv("PAIRLANE_INI", "/tmp/from-env.ini", 1);
    const std::vector<std::string> args = {"--ini", "/tmp/from-option.ini"};
    // The environment is captured here and the variable removed right after, before any check, so
    // later tests in this process do not inherit it.
    const auto where = settingsLocationFromProcess(args, "/usr/games/pairlane");
    ::unsetenv("PAIRLANE_INI");
    EXPECT_EQ(where.iniEnvironment, "/tmp/from-env.ini");
    EXPECT_EQ(where.iniOption, "/tmp/from-option.ini");
    EXPECT_EQ(resolveSettingsPath(where), fs::path("/tmp/from-option.ini"));
}

}  // namespace
}  // namespace pairlane
