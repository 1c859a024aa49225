/*
 * These tests pin how a command line becomes a ProgramOptions. In them the parser starts from the
 * defaults and changes the struct it is handed, so what a line does not name keeps its default. A
 * refusal comes back as false with a text in the error argument. The init keys live in a list
 * whose order is part of the contract, because later tests read them by index.
 */
#include "vellum/app/program_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using vellum::DefaultProgramOptions;
using vellum::ParseProgramOptions;
using vellum::ProgramOptions;

// Names only, in list order, so a moved or missing key fails the comparison.
std::vector<std::string> InitKeyNames(const ProgramOptions& options) {
    std::vector<std::string> names;
    for (const vellum::InitKey& key : options.init_keys) names.push_back(key.key);
    return names;
}

TEST(ProgramOptionsTest, DefaultsCarryTheEightInitKeysInMessageOrder) {
    const ProgramOptions options = DefaultProgramOptions();
    EXPECT_EQ(InitKeyNames(options),
              (std::vector<std::string>{"ID", "PRODUCT", "SIGNIN", "WRITETOFILE", "UNIQUEFILENAME", "STUDENT",
                                        "RANDOMROUNDS", "EnableScrolling"}));
    EXPECT_EQ(options.time_ms, 60000u);
    EXPECT_FALSE(options.wall_clock);
    EXPECT_FALSE(options.script);
    EXPECT_NE(options.module_path.find("liblumora.so"), std::string::npos);
    EXPECT_TRUE(options.data_root.ends_with("/data"));
}

TEST(ProgramOptionsTest, OptionsSetTheFoldersTheTimeAndTheInitKeys) {
    ProgramOptions options = DefaultProgramOptions();
    std::string error;
    // Success is asserted, since the checks below mean nothing if parsing stopped halfway; the
    // parser's own reason is printed on failure.
    ASSERT_TRUE(ParseProgramOptions(
        {"--data", "/d", "--files", "/f", "--module", "/m.so", "--time", "1500", "--wall-clock", "--init",
         "STUDENT=Ann", "--init", "EnableScrolling=", "--trace-ticks", "--seed", "4242"},
        options, error))
        << error;
    EXPECT_EQ(options.data_root, "/d");
    EXPECT_EQ(options.file_root, "/f");
    EXPECT_EQ(options.module_path, "/m.so");
    EXPECT_EQ(options.time_ms, 1500u);
    EXPECT_TRUE(options.wall_clock);
    EXPECT_TRUE(options.trace_ticks);
    EXPECT_EQ(options.clock_start, 4242u);
    // A second default object shows that 4242 went into this struct only, not into the defaults.
    EXPECT_EQ(DefaultProgramOptions().clock_start, 10000u);
    // Index 5 is STUDENT and 7 is EnableScrolling in the order pinned above, so reordering the
    // keys breaks these two lines.
    EXPECT_EQ(options.init_keys[5].value, "Ann");
    // Nothing after the equals sign is accepted and empties the key, whose default is "True".
    EXPECT_EQ(options.init_keys[7].value, "");
}

TEST(ProgramOptionsTest, NamedOptionsSetTheStudentsInitKeys) {
    ProgramOptions options = DefaultProgramOptions();
    std::string error;
    ASSERT_TRUE(ParseProgramOptions({"--product", "Reading", "--unique-file-name", "ann01", "--student", "Ann",
                                     "--write-to-file", "0", "--random-rounds", "1"},
                                    options, error))
        << error;
    std::vector<std::string> values;
    for (const vellum::InitKey& key : options.init_keys) values.push_back(key.value);
    // ID, SIGNIN and EnableScrolling are not named on the line, so "PM", the first "0" and "True"
    // are defaults left in place.
    EXPECT_EQ(values, (std::vector<std::string>{"PM", "Reading", "0", "0", "ann01", "Ann", "1", "True"}));
    EXPECT_FALSE(ParseProgramOptions({"--student"}, options, error));
    EXPECT_EQ(error, "--student wants a value");
}

TEST(ProgramOptionsTest, TheFileAreaDefaultsToTheUsersDataFolder) {
    EXPECT_EQ(vellum::DefaultFileRoot("/x/data", "/home/ann"), "/x/data/vellum/files");
    EXPECT_EQ(vellum::DefaultFileRoot(nullptr, "/home/ann"), "/home/ann/.local/share/vellum/files");
    EXPECT_EQ(vellum::DefaultFileRoot("relative", "/home/ann"), "/home/ann/.local/share/vellum/files")
        << "a relative data folder is ignored";
    // With neither folder usable only the ending is pinned, not where the fallback lies.
    const std::string fallback = vellum::DefaultFileRoot(nullptr, "");
    EXPECT_TRUE(fallback.ends_with("/vellum-files")) << fallback;
}

TEST(ProgramOptionsTest, AScriptIsTakenByOptionOrPosition) {
    ProgramOptions by_option = DefaultProgramOptions();
    ProgramOptions by_position = DefaultProgramOptions();
    std::string error;
    ASSERT_TRUE(ParseProgramOptions({"--script", "play.txt"}, by_option, error));
    // A lone dash is taken as a script, not refused as an unknown option.
    ASSERT_TRUE(ParseProgramOptions({"-"}, by_position, error));
    EXPECT_EQ(by_option.script, "play.txt");
    EXPECT_EQ(by_position.script, "-");

    // by_option still holds play.txt from the earlier call, so the second script is refused even
    // across two calls.
    EXPECT_FALSE(ParseProgramOptions({"a.txt"}, by_option, error));
    EXPECT_EQ(error, "only one script can be given");
}

TEST(ProgramOptionsTest, WrongLinesAreRefusedWithAReason) {
    // The numeric cases mark the ranges: 3000000000 would fit an unsigned 32-bit number and is
    // still refused, and a seed of 2000000001 is already too large.
    const std::vector<std::vector<std::string>> wrong = {
        {"--time"},
        {"--time", "soon"},
        {"--time", "-5"},
        {"--time", "3000000000"},
        {"--seed"},
        {"--seed", "-1"},
        {"--seed", "2000000001"},
        {"--init", "STUDENT"},
        {"--init", "COLOUR=red"},
        {"--bogus"},
        {"--data"},
    };
    // Options and error are new for each line, so a text left by one case cannot satisfy the next.
    for (const auto& line : wrong) {
        ProgramOptions options = DefaultProgramOptions();
        std::string error;
        EXPECT_FALSE(ParseProgramOptions(line, options, error)) << line[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
