/*
 * Turns the JSON text of a scene into a SceneFile, converting names to atoms on the way so that
 * the scene model can look them up directly. ReadSceneFile loads the text and hands it to
 * ParseSceneFile, which relies on small typed readers for integers, flags, objects and durations.
 * Those readers accept an absent key but throw on a value of the wrong kind, and ParseSceneFile
 * turns the exception into nullopt and a message. One bad value therefore rejects the whole file,
 * and no half-read scene gets out. Keys that the code does not look for are passed over silently.
 */
#include "vellum/services/scene_file.h"

#include <fstream>
#include <limits>
#include <new>
#include <nlohmann/json.hpp>
#include <sstream>

#include "vellum/services/atomic_file.h"
#include "vellum/services/confined_path.h"
#include "vellum/services/dictionary_loader.h"

namespace vellum {
namespace {

using Json = nlohmann::json;

// The value under `key` as a 32-bit integer; `fallback` when absent. Throws on a value of another kind.
std::int32_t IntegerOr(const Json& object, const char* key, std::int32_t fallback) {
    const auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_number_integer())
        throw std::runtime_error(std::string("\"") + key + "\" is not an integer");
    // Read as 64 bits so that the range test sees the real number: 3000000000 is refused here
    // instead of wrapping to a negative 32-bit value.
    const auto value = found->get<std::int64_t>();
    if (value < std::numeric_limits<std::int32_t>::min() ||
        value > std::numeric_limits<std::int32_t>::max()) {
        throw std::runtime_error(std::string("\"") + key + "\" is out of range");
    }
    return static_cast<std::int32_t>(value);
}

// Nullopt keeps an absent flag apart from a false one, so each caller picks its own default. An
// explicit JSON null is not absent and throws.
std::optional<bool> FlagIf(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end()) return std::nullopt;
    if (!found->is_boolean()) throw std::runtime_error(std::string("\"") + key + "\" is not true or false");
    return found->get<bool>();
}

const Json& ObjectOrEmpty(const Json& object, const char* key) {
    // Static because the function returns a reference: callers iterate over items() of the result,
    // and a local object would be gone before the loop began.
    static const Json empty = Json::object();
    const auto found = object.find(key);
    if (found == object.end()) return empty;
    if (!found->is_object()) throw std::runtime_error(std::string("\"") + key + "\" is not an object");
    return *found;
}

// An effect duration: a number of milliseconds (0 or more) or -1 for an effect that never ends.
std::int32_t Duration(const Json& value, const std::string& what) {
    // Refuses 1.5, and 1000.0 as well, since JSON numbers with a fraction part are stored as
    // floating point.
    if (!value.is_number_integer()) throw std::runtime_error(what + " is not an integer");
    const auto ms = value.get<std::int64_t>();
    // kEndlessEffect (-1) is the lowest value let through, so -1 and 0 pass and -2 is refused.
    if (ms < kEndlessEffect || ms > std::numeric_limits<std::int32_t>::max()) {
        throw std::runtime_error(what + " must be -1 (endless) or a number of milliseconds");
    }
    return static_cast<std::int32_t>(ms);
}

SpriteDefaults ReadSprite(const std::string& name, const Json& sprite) {
    if (!sprite.is_object()) throw std::runtime_error("sprite \"" + name + "\" is not an object");
    SpriteDefaults out;
    out.x = IntegerOr(sprite, "x", 0);
    out.y = IntegerOr(sprite, "y", 0);
    out.z = IntegerOr(sprite, "z", 0);
    out.width = IntegerOr(sprite, "width", 0);
    out.height = IntegerOr(sprite, "height", 0);
    out.visible = FlagIf(sprite, "visible").value_or(true);
    out.interactive = FlagIf(sprite, "interactive").value_or(true);
    // Left unset when the file is silent; the scene model then judges by the sprite's name.
    out.sound = FlagIf(sprite, "sound");
    out.present = FlagIf(sprite, "present").value_or(false);
    out.reports_load = FlagIf(sprite, "reportsLoad").value_or(false);
    out.bitmap = FlagIf(sprite, "bitmap").value_or(false);
    out.video = FlagIf(sprite, "video").value_or(false);
    out.plays = FlagIf(sprite, "plays").value_or(true);
    if (const auto found = sprite.find("duration"); found != sprite.end()) {
        out.duration = Duration(*found, "duration of \"" + name + "\"");
    }
    if (const auto found = sprite.find("cues"); found != sprite.end()) {
        if (!found->is_array()) throw std::runtime_error("\"cues\" of \"" + name + "\" is not a list");
        for (const Json& at : *found) {
            // The kind is tested before the value is read, because get would throw the JSON
            // library's own error on a string, without the sprite's name.
            if (!at.is_number_integer() || at.get<std::int64_t>() < 0 || at.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
                throw std::runtime_error("a cue of \"" + name + "\" is not a time of 0 ms or more");
            }
            out.cues.push_back(static_cast<std::int32_t>(at.get<std::int64_t>()));
        }
    }
    for (const auto& [fx, ms] : ObjectOrEmpty(sprite, "effects").items()) {
        out.effects[KoNameGet(fx.c_str())] = Duration(ms, "effect \"" + fx + "\" of \"" + name + "\"");
    }
    if (const auto found = sprite.find("lipCues"); found != sprite.end()) {
        if (!found->is_array()) throw std::runtime_error("the lip cues of \"" + name + "\" are not a list");
        for (const Json& cue : *found) {
            // -1 stands for an absent "at", so the single test below catches absent and negative
            // times alike. For a cue that is no object, id becomes the end iterator and the same
            // test refuses it.
            const std::int32_t at = cue.is_object() ? IntegerOr(cue, "at", -1) : -1;
            const auto id = cue.is_object() ? cue.find("id") : cue.end();
            if (at < 0 || id == cue.end() || !id->is_number_integer()) {
                throw std::runtime_error("a lip cue of \"" + name + "\" needs an \"at\" of 0 ms or more and a number \"id\"");
            }
            out.lipCues.push_back(SpriteDefaults::LipCue{at, IntegerOr(cue, "id", 0)});
        }
    }
    return out;
}

}  // namespace

std::optional<std::filesystem::path> FindSceneFile(const std::filesystem::path& data_root,
                                                   std::string_view scene) {
    return FindJsonFile(data_root / "scenes", scene);
}

std::optional<SceneFile> ReadSceneFile(const std::filesystem::path& file, std::string* error) {
    // Scene files are held to the dictionaries' limit, and running out of memory all the same fails
    // the read rather than the host.
    try {
        // Both this call and the parser write through error, so it must not be null. The parser
        // catches std::exception, bad_alloc included, so the handler below chiefly covers the
        // reading of the file.
        const std::optional<std::string> text = ReadWholeFile(file, kMaxDictionaryBytes, *error);
        if (!text) return std::nullopt;
        return ParseSceneFile(*text, error);
    } catch (const std::bad_alloc&) {
        *error = "out of memory";
        return std::nullopt;
    }
}

// Syntax errors from the JSON library and the readers' own exceptions end in the one handler, so
// helpers can throw at any depth without passing a status back.
std::optional<SceneFile> ParseSceneFile(const std::string& text, std::string* error) {
    try {
        const Json root = Json::parse(text);
        if (!root.is_object()) throw std::runtime_error("the file is not a JSON object");
        SceneFile out;
        // An absent port keeps the struct's pScene; an empty string is an error rather than a
        // request for the default.
        if (const auto found = root.find("reportPort"); found != root.end()) {
            if (!found->is_string() || found->get<std::string>().empty()) {
                throw std::runtime_error("\"reportPort\" is not a port name");
            }
            out.report_port = found->get<std::string>();
        }
        out.width = IntegerOr(root, "width", kDefaultSceneWidth);
        out.height = IntegerOr(root, "height", kDefaultSceneHeight);
        // May be -1 too: effects without a duration of their own, or of their sprite, then run
        // endlessly.
        if (const auto found = root.find("effectDuration"); found != root.end()) {
            out.effect_duration = Duration(*found, "\"effectDuration\"");
        }
        for (const auto& [name, point] : ObjectOrEmpty(root, "locations").items()) {
            if (!point.is_object()) throw std::runtime_error("location \"" + name + "\" is not an object");
            out.locations[KoNameGet(name.c_str())] =
                ScenePoint{IntegerOr(point, "x", 0), IntegerOr(point, "y", 0)};
        }
        for (const auto& [name, sprite] : ObjectOrEmpty(root, "sprites").items()) {
            out.sprites[KoNameGet(name.c_str())] = ReadSprite(name, sprite);
        }
        if (const auto found = root.find("cues"); found != root.end()) {
            if (!found->is_array()) throw std::runtime_error("\"cues\" is not a list");
            for (const Json& cue : *found) {
                if (!cue.is_object()) throw std::runtime_error("a cue is not an object");
                const auto id = cue.find("id");
                if (id == cue.end() || !id->is_string() || id->get<std::string>().empty()) {
                    throw std::runtime_error("a cue has no \"id\" name");
                }
                // As with lip cues, the fallback of -1 makes a missing time fail the same test as
                // a negative one.
                const std::int32_t at = IntegerOr(cue, "at", -1);
                if (at < 0) throw std::runtime_error("a cue has no \"at\" time of 0 ms or more");
                // The id is a name here, while a lip cue's is a number. File order is kept and
                // need not follow time, since each cue gets its own timer.
                out.cues.push_back(SceneCue{at, KoNameGet(id->get<std::string>().c_str())});
            }
        }
        return out;
    } catch (const std::exception& failure) {
        *error = failure.what();
        return std::nullopt;
    }
}

}  // namespace vellum
