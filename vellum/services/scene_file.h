#pragma once
// SceneFile: what the stand-in host knows of a scene before any sprite is loaded: its size, the port
// that its events go to, its named locations, and the defaults of its sprites (position, size,
// visibility, whether it is a sound, effect durations, whether it is there from the start). It is read
// from data/scenes/<scene>.json (the format is in data/README.md); a scene without a file gets the
// defaults below.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "vellum/ferrule/ferrule.h"

namespace vellum {

// An effect that never ends by itself (a loop): it plays until it is replaced, stopped or removed.
inline constexpr std::int32_t kEndlessEffect = -1;
// How long an effect or a sound lasts when the scene file says nothing.
inline constexpr std::int32_t kDefaultEffectMs = 1000;
inline constexpr std::int32_t kDefaultSceneWidth = 640;
inline constexpr std::int32_t kDefaultSceneHeight = 480;

struct ScenePoint {
    std::int32_t x = 0;
    std::int32_t y = 0;
};

struct SpriteDefaults {
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t z = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool visible = true;
    bool interactive = true;
    // Its effects end with 30033 (a sound) rather than 30030.
    std::optional<bool> sound;
    // In the scene as soon as the scene is loaded, without a sprite load.
    bool present = false;
    // A present sprite that reports its load with the scene's: 30060 {NAME, AOK = 1} on the turn after
    // the scene's start, as a print scene's text sprites tell whoever fills them.
    bool reports_load = false;
    // Times (ms from its start) of the cues within the sprite's default effect, a recording loaded to
    // play: each raises 30028 {NAME} on the report port while that effect still plays.
    std::vector<std::int32_t> cues;
    // A picture that the module draws: the host asks for a drawing (30072) every frame.
    bool bitmap = false;
    // A video: it plays from its load for its duration, then raises 30030 {NAME}. One that cannot
    // play (`plays` false) reports its load with AOK = 0 and ends on the next turn.
    bool video = false;
    bool plays = true;
    // Duration of an effect that `effects` does not list; the scene's when not given.
    std::optional<std::int32_t> duration;
    std::map<NameAtom, std::int32_t> effects;
    // A sound's lip cues: 30028 {ID = id} raised on the module's main port `at` ms after each start of
    // the sound, while it still plays.
    struct LipCue {
        std::int32_t at = 0;
        std::int32_t id = 0;
    };
    std::vector<LipCue> lipCues;
};

// An event with an identifier (30028 {ID}) that the host raises `at` ms after the scene has started.
struct SceneCue {
    std::int32_t at = 0;
    NameAtom id = 0;
};

struct SceneFile {
    // The port that the scene's events go to; pScene when not given.
    std::string report_port = "pScene";
    std::int32_t width = kDefaultSceneWidth;
    std::int32_t height = kDefaultSceneHeight;
    std::int32_t effect_duration = kDefaultEffectMs;
    std::map<NameAtom, ScenePoint> locations;
    std::map<NameAtom, SpriteDefaults> sprites;
    std::vector<SceneCue> cues;
};

// The scene file of `scene` below data_root/scenes, its name matched without regard to case; nullopt
// when there is none.
std::optional<std::filesystem::path> FindSceneFile(const std::filesystem::path& data_root,
                                                   std::string_view scene);

// Reads a scene file; on failure returns nullopt and says why in `error`.
std::optional<SceneFile> ReadSceneFile(const std::filesystem::path& file, std::string* error);

// Parses the text of a scene file; on failure returns nullopt and says why in `error`.
std::optional<SceneFile> ParseSceneFile(const std::string& text, std::string* error);

}  // namespace vellum
