/*
 * Reads and writes the player's preferences in one section of an ini file and chooses which file
 * that is. settingsLocationFromProcess gathers the candidates, resolveSettingsPath picks a path by
 * priority, and that path goes to loadSettings and saveSettings. Values are checked when read, not
 * when written, so code that fills a GameSettings itself must keep to the allowed values. The
 * choice of path is kept apart from the process environment and can be run on made-up locations.
 */
#include "settings.h"

#include <unistd.h>

#include <cstdlib>

#include "profile_file.h"

namespace pairlane {
namespace {

constexpr std::string_view kSection = "Settings";
// A colour is read as text of at most this many characters, as the file has always kept it.
constexpr std::size_t kColorTextChars = 255;

bool readFlag(const ProfileFile& file, std::string_view key, bool fallback) {
    // Any nonzero number counts as on, so 2 or -1 reads as true.
    return file.integer(kSection, key, fallback ? 1 : 0) != 0;
}

ColorValue readColor(const ProfileFile& file, std::string_view key, ColorValue fallback) {
    // A missing key yields "0" and so reaches the fallback through the same test as a stored 0.
    const std::string text = file.text(kSection, key, "0", kColorTextChars);
    const auto value = static_cast<ColorValue>(leadingNumber(text, 0, 0xFFFFFFFFll));
    // 0 stands for the default, so pure black cannot be kept.
    return value == 0 ? fallback : value;
}

// The wide parameter holds a full unsigned 32-bit colour without turning it negative.
void writeInt(ProfileFile& file, std::string_view key, long long value) {
    file.setValue(kSection, key, std::to_string(value));
}

bool folderIsWritable(const std::filesystem::path& folder) {
    // Creating a file in a folder takes both write and search permission. A folder that does not
    // exist fails the test too.
    return ::access(folder.c_str(), W_OK | X_OK) == 0;
}

// An unset variable gives nothing, while one set to empty gives an empty string; the path choice
// has to treat both as not given.
std::optional<std::string> environmentValue(const char* name) {
    const char* v = std::getenv(name);
    if (v == nullptr) return std::nullopt;
    return std::string(v);
}

}  // namespace

bool isBoardSide(int side) {
    return side == 4 || side == 6 || side == 8 || side == 10;
}

bool boardSideFitsScreen(int side, int screenHeight) {
    return side != 10 || screenHeight <= 0 || screenHeight >= kMinScreenHeightForLargestBoard;
}

GameSettings readSettings(const ProfileFile& file, int screenHeight) {
    const GameSettings defaults;
    GameSettings s;
    s.useTimer = readFlag(file, "UseTimer", defaults.useTimer);
    s.sound = readFlag(file, "Sound", defaults.sound);
    s.cells = file.integer(kSection, "Cells", defaults.cells);
    // A stored 10 on a screen 480 pixels high becomes 8 in memory only. The file keeps its 10
    // until the settings are next saved.
    if (!isBoardSide(s.cells) || !boardSideFitsScreen(s.cells, screenHeight)) s.cells = kDefaultBoardSide;
    s.detectMode = readFlag(file, "DetectMode", defaults.detectMode);
    s.zoomEffects = readFlag(file, "ZoomEffects", defaults.zoomEffects);
    s.flipFlash = readFlag(file, "FlipFlash", defaults.flipFlash);
    s.duplicates = readFlag(file, "Duplicates", defaults.duplicates);
    s.players = file.integer(kSection, "Players", defaults.players);
    if (s.players != 1 && s.players != 2) s.players = 1;
    s.revealColor = readColor(file, "RevealColor", kDefaultRevealColor);
    s.matchColor = readColor(file, "MatchColor", kDefaultMatchColor);
    s.flipColor = readColor(file, "FlipColor", kDefaultFlipColor);
    return s;
}

void writeSettings(ProfileFile& file, const GameSettings& s) {
    writeInt(file, "DetectMode", s.detectMode ? 1 : 0);
    writeInt(file, "UseTimer", s.useTimer ? 1 : 0);
    writeInt(file, "Sound", s.sound ? 1 : 0);
    writeInt(file, "Cells", s.cells);
    writeInt(file, "RevealColor", s.revealColor);
    writeInt(file, "MatchColor", s.matchColor);
    writeInt(file, "FlipColor", s.flipColor);
    writeInt(file, "Players", s.players);
    writeInt(file, "ZoomEffects", s.zoomEffects ? 1 : 0);
    writeInt(file, "FlipFlash", s.flipFlash ? 1 : 0);
    writeInt(file, "Duplicates", s.duplicates ? 1 : 0);
}

GameSettings loadSettings(const std::filesystem::path& iniPath, int screenHeight) {
    return readSettings(ProfileFile::load(iniPath), screenHeight);
}

bool saveSettings(const std::filesystem::path& iniPath, const GameSettings& settings) {
    // Loading before writing keeps the score sections, which live in the same file.
    ProfileFile file = ProfileFile::load(iniPath);
    writeSettings(file, settings);
    return file.save(iniPath);
}

std::filesystem::path resolveSettingsPath(const SettingsLocation& where,
                                          bool (*folderWritable)(const std::filesystem::path&)) {
    // An empty value is passed over as if the option had not been given, and the next candidate is
    // tried. A path given here is used without testing its folder.
    if (where.iniOption && !where.iniOption->empty()) return *where.iniOption;
    if (where.iniEnvironment && !where.iniEnvironment->empty()) return *where.iniEnvironment;
    // A program path without a folder, such as a bare file name, has an empty parent, which is
    // skipped here rather than tested.
    const std::filesystem::path programFolder = where.programPath.parent_path();
    if (!programFolder.empty() && folderWritable(programFolder)) return programFolder / kIniFileName;
    // Relative values of XDG_CONFIG_HOME are to be ignored.
    if (where.xdgConfigHome && std::filesystem::path(*where.xdgConfigHome).is_absolute()) {
        // This folder is neither created nor tested for write access here.
        return std::filesystem::path(*where.xdgConfigHome) / "pairlane" / kIniFileName;
    }
    if (where.home && !where.home->empty()) {
        return std::filesystem::path(*where.home) / ".config" / "pairlane" / kIniFileName;
    }
    // Last resort when no configuration or home folder is known, even though the program folder
    // was not found writable. With an empty program folder the result is the bare file name,
    // relative to the working directory.
    return programFolder / kIniFileName;
}

std::filesystem::path resolveSettingsPath(const SettingsLocation& where) {
    return resolveSettingsPath(where, folderIsWritable);
}

std::optional<std::string> iniOptionFromArguments(std::span<const std::string> arguments) {
    constexpr std::string_view kOption = "--ini";
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view a = arguments[i];
        if (a == kOption) {
            // The argument after the option is taken whatever it looks like, and the first
            // occurrence ends the search. A trailing option without a value counts as absent.
            if (i + 1 < arguments.size()) return arguments[i + 1];
            return std::nullopt;
        }
        // The length test makes the index valid, and the '=' test rejects longer words such as
        // "--initial". "--ini=a" gives "a"; "--ini=" gives an empty string, which
        // resolveSettingsPath passes over.
        if (a.starts_with(kOption) && a.size() > kOption.size() && a[kOption.size()] == '=') {
            return std::string(a.substr(kOption.size() + 1));
        }
    }
    return std::nullopt;
}

SettingsLocation settingsLocationFromProcess(std::span<const std::string> arguments,
                                             const std::filesystem::path& programPath) {
    SettingsLocation where;
    where.iniOption = iniOptionFromArguments(arguments);
    where.iniEnvironment = environmentValue("PAIRLANE_INI");
    where.programPath = programPath;
    where.xdgConfigHome = environmentValue("XDG_CONFIG_HOME");
    where.home = environmentValue("HOME");
    return where;
}

}  // namespace pairlane
