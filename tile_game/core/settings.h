// GameSettings: the player's preferences as kept in the `Settings` section of pairlane.ini,
// with their defaults, how they are read and written, and where the file lives.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace pairlane {

class ProfileFile;

// A colour as the settings file stores it: red in the lowest byte, green in the second,
// blue in the third.
using ColorValue = std::uint32_t;

constexpr ColorValue makeColorValue(int red, int green, int blue) {
    return static_cast<ColorValue>(red & 0xff) | (static_cast<ColorValue>(green & 0xff) << 8) |
           (static_cast<ColorValue>(blue & 0xff) << 16);
}
constexpr int colorRed(ColorValue c) {
    return static_cast<int>(c & 0xff);
}
constexpr int colorGreen(ColorValue c) {
    return static_cast<int>((c >> 8) & 0xff);
}
constexpr int colorBlue(ColorValue c) {
    return static_cast<int>((c >> 16) & 0xff);
}

constexpr ColorValue kDefaultRevealColor = makeColorValue(255, 255, 0);  // 65535
constexpr ColorValue kDefaultMatchColor = makeColorValue(0, 255, 0);     // 65280
constexpr ColorValue kDefaultFlipColor = makeColorValue(255, 0, 0);      // 255

constexpr int kDefaultBoardSide = 8;
// The largest board needs a screen at least this many pixels high.
constexpr int kMinScreenHeightForLargestBoard = 600;

// True for 4, 6, 8 and 10.
bool isBoardSide(int side);
// True when a board of this side fits a screen of this height (10 x 10 needs 600 pixels).
// A screen height of 0 or less means "unknown" and refuses nothing.
bool boardSideFitsScreen(int side, int screenHeight);

struct GameSettings {
    bool useTimer = true;                          // UseTimer: play clock on
    bool sound = true;                             // Sound: sound effects on
    int cells = kDefaultBoardSide;                 // Cells: board side, 4, 6, 8 or 10
    bool detectMode = true;                        // DetectMode: offer a deeper display mode at start
    bool zoomEffects = true;                       // ZoomEffects: dialogs zoom open
    bool flipFlash = true;                         // FlipFlash: flash a tile when it is turned
    bool duplicates = false;                       // Duplicates: a picture may serve more than one pair
    int players = 1;                               // Players: 1 or 2
    ColorValue revealColor = kDefaultRevealColor;  // RevealColor: face-up tiles
    ColorValue matchColor = kDefaultMatchColor;    // MatchColor: matched tiles
    ColorValue flipColor = kDefaultFlipColor;      // FlipColor: the flip flash

    bool operator==(const GameSettings&) const = default;
};

// Reads the `Settings` section; missing keys take their defaults, flags read as 0 or 1,
// Players other than 1 or 2 becomes 1, Cells other than 4, 6, 8, 10 (or 10 on a screen too
// small for it) becomes 8, and a colour of 0 or no leading digits takes its default.
GameSettings readSettings(const ProfileFile& file, int screenHeight = 0);
// Writes every key of `Settings` in the file's fixed order, keeping the rest of the file.
void writeSettings(ProfileFile& file, const GameSettings& settings);

// The same on a file on disk. A missing or unreadable file gives the defaults.
GameSettings loadSettings(const std::filesystem::path& iniPath, int screenHeight = 0);
// Rewrites the file atomically (the rest of its content kept); false when it could not.
bool saveSettings(const std::filesystem::path& iniPath, const GameSettings& settings);

// Everything the choice of the settings file depends on, gathered by the caller.
struct SettingsLocation {
    std::optional<std::string> iniOption;       // --ini PATH
    std::optional<std::string> iniEnvironment;  // PAIRLANE_INI
    std::filesystem::path programPath;          // the program file, whole
    std::optional<std::string> xdgConfigHome;   // XDG_CONFIG_HOME
    std::optional<std::string> home;            // HOME
};

constexpr std::string_view kIniFileName = "pairlane.ini";

// --ini PATH (or --ini=PATH) wins, then PAIRLANE_INI, then pairlane.ini beside the program
// when that folder is writable, else $XDG_CONFIG_HOME/pairlane/pairlane.ini (or
// ~/.config/pairlane/pairlane.ini).
std::filesystem::path resolveSettingsPath(const SettingsLocation& where);
// The same with the folder test given, for tests.
std::filesystem::path resolveSettingsPath(const SettingsLocation& where,
                                          bool (*folderWritable)(const std::filesystem::path&));
// The value of --ini PATH or --ini=PATH among the program's arguments (argument 0 excluded).
std::optional<std::string> iniOptionFromArguments(std::span<const std::string> arguments);
// The location from this process: its arguments, its environment and the given program path.
SettingsLocation settingsLocationFromProcess(std::span<const std::string> arguments,
                                             const std::filesystem::path& programPath);

}  // namespace pairlane
