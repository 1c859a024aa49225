/*
 * Turns the text of an input script into events and plays them into the host's ports.
 * ParseInputScript splits lines into words and ParseLine checks them, so playing relies on numbers
 * already in range. PlayInputScript hands the events one by one to PlayInputEvent, which builds
 * the records, delivers them and reports whether a quit was requested. The callbacks in InputPorts
 * are asked while events play, and the shared button_down flag links a press to a later release.
 * sprite_target must be set before a sprite event is played; the other callbacks are tested before
 * use.
 */
#include "vellum/services/input_script.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <sstream>
#include <string_view>

#include "wire/edict.h"
#include "wire/host_keywords.h"
#include "wire/ports/nav_port_keys.h"
#include "wire/ports/scene_port_keys.h"
#include "vellum/ferrule/ferrule_host.h"

namespace vellum {

namespace {

// Host events of the input devices, and the requests a script makes.
constexpr std::uint16_t kKeyDown = 30024;
constexpr std::uint16_t kButtonUp = 30025;
constexpr std::uint16_t kPointerEvent = 30018;
constexpr std::uint16_t kPointerPosition = 30019;
constexpr std::uint16_t kStopRequest = 30026;
constexpr std::uint16_t kRollOver = 30027;
constexpr std::uint16_t kClick = 30035;
constexpr std::uint16_t kButtonDown = 30036;
constexpr std::uint16_t kSet = 30052;
constexpr std::uint16_t kKeyUp = 30065;
constexpr std::uint16_t kKeylessEvent = 30068;
constexpr std::uint16_t kPressOnNothing = 30086;
// Both bounds are themselves accepted as the message number of a post line.
constexpr std::uint16_t kFirstHostMessage = 30001;
constexpr std::uint16_t kLastHostMessage = 30086;

// The whole text must be one decimal number: "-5" gives -5, while "12a", "+5" and an empty text
// give nothing. Callers use that to tell numbers from names.
std::optional<std::int64_t> ParseNumber(std::string_view text) {
    std::int64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc{} || at != end) return std::nullopt;
    return value;
}

// Any run of white space separates words and there is no quoting, so a name or value containing a
// space cannot be written in a script.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// One line's event, or an error text.
std::optional<InputEvent> ParseLine(const std::vector<std::string>& words, std::string& error) {
    using Kind = InputEvent::Kind;
    // Fields that the verb does not set keep their defaults, and words must hold at least the
    // verb.
    InputEvent event;
    const std::string& verb = words[0];
    const std::size_t args = words.size() - 1;
    auto expect = [&](std::size_t low, std::size_t high, const char* usage) {
        if (args >= low && args <= high) return true;
        error = std::string("usage: ") + usage;
        return false;
    };
    // The limits are compared in 64 bits, so callers can narrow the result to their field without
    // losing anything. On failure out is left alone and error names the word.
    auto number = [&](const std::string& word, std::int64_t low, std::int64_t high, std::int64_t& out) {
        const auto value = ParseNumber(word);
        if (value && *value >= low && *value <= high) {
            out = *value;
            return true;
        }
        error = "not a number in range: " + word;
        return false;
    };

    if (verb == "click") {
        // Two arguments would be a sprite with an X but no Y, so just one or three pass.
        if (args != 1 && args != 3) {
            error = "usage: click SPRITE [X Y]";
            return std::nullopt;
        }
        event.kind = Kind::Click;
        event.sprite = words[1];
        if (args == 3) {
            std::int64_t x = 0, y = 0;
            if (!number(words[2], INT32_MIN, INT32_MAX, x) || !number(words[3], INT32_MIN, INT32_MAX, y)) {
                return std::nullopt;
            }
            event.x = static_cast<std::int32_t>(x);
            event.y = static_cast<std::int32_t>(y);
            event.has_position = true;
        }
    } else if (verb == "press") {
        // press [SPRITE] [X Y]: without a sprite the press hits nothing.
        if (args > 3) {
            error = "usage: press [SPRITE] [X Y]";
            return std::nullopt;
        }
        event.kind = Kind::Press;
        std::size_t at = 1;
        // The count of arguments decides whether a sprite comes first. "press 5 6" has two, so at
        // stays 1 and both are coordinates; "press a 5 6" has three, so at moves to 2. A single
        // argument is a sprite even if it looks like a number.
        if (args == 1 || args == 3) event.sprite = words[at++];
        if (args >= 2) {
            std::int64_t x = 0, y = 0;
            if (!number(words[at], INT32_MIN, INT32_MAX, x) || !number(words[at + 1], INT32_MIN, INT32_MAX, y)) {
                return std::nullopt;
            }
            event.x = static_cast<std::int32_t>(x);
            event.y = static_cast<std::int32_t>(y);
            event.has_position = true;
        }
    } else if (verb == "drop") {
        // drop X Y: the button let go at (X, Y) over the sprite that follows the pointer.
        if (!expect(2, 2, "drop X Y")) return std::nullopt;
        std::int64_t x = 0, y = 0;
        if (!number(words[1], INT32_MIN, INT32_MAX, x) || !number(words[2], INT32_MIN, INT32_MAX, y)) return std::nullopt;
        event.kind = Kind::Drop;
        event.x = static_cast<std::int32_t>(x);
        event.y = static_cast<std::int32_t>(y);
        event.has_position = true;
    } else if (verb == "in" || verb == "out") {
        if (!expect(1, 1, (verb + " SPRITE").c_str())) return std::nullopt;
        event.kind = verb == "in" ? Kind::RollIn : Kind::RollOut;
        event.sprite = words[1];
    } else if (verb == "move" || verb == "down") {
        if (!expect(2, 2, (verb + " X Y").c_str())) return std::nullopt;
        std::int64_t x = 0, y = 0;
        if (!number(words[1], INT32_MIN, INT32_MAX, x) || !number(words[2], INT32_MIN, INT32_MAX, y)) return std::nullopt;
        event.kind = verb == "move" ? Kind::PointerMove : Kind::PointerDown;
        event.x = static_cast<std::int32_t>(x);
        event.y = static_cast<std::int32_t>(y);
        event.has_position = true;
    } else if (verb == "release") {
        if (!expect(0, 0, "release")) return std::nullopt;
        event.kind = Kind::Release;
    } else if (verb == "key" || verb == "keyup") {
        if (!expect(1, 2, (verb + " CODE [ASCII] | " + verb + " CHARACTER").c_str())) return std::nullopt;
        event.kind = verb == "key" ? Kind::Key : Kind::KeyUp;
        const std::string& code = words[1];
        // A lone character that is not a digit stands for itself: "key a" gives key 65 and ascii
        // 97. A digit is read as a code, so "key 7" means code 7 and not the character 7.
        if (args == 1 && code.size() == 1 && !std::isdigit(static_cast<unsigned char>(code[0]))) {
            const unsigned char c = static_cast<unsigned char>(code[0]);
            event.key = std::toupper(c);
            event.ascii = c;
        } else {
            std::int64_t key = 0, ascii = 0;
            if (!number(code, 0, 255, key)) return std::nullopt;
            // Without a second argument the character equals the code, so "key 65" gives 65 for
            // both.
            ascii = key;
            if (args == 2 && !number(words[2], 0, 255, ascii)) return std::nullopt;
            event.key = static_cast<std::int32_t>(key);
            event.ascii = static_cast<std::int32_t>(ascii);
        }
    } else if (verb == "wait") {
        if (!expect(1, 1, "wait MS")) return std::nullopt;
        std::int64_t ms = 0;
        // The upper limit is one day, 86400000 ms, which fits the unsigned 32-bit field.
        if (!number(words[1], 0, 24 * 3600 * 1000, ms)) return std::nullopt;
        event.kind = Kind::Wait;
        event.ms = static_cast<std::uint32_t>(ms);
    } else if (verb == "menu") {
        if (!expect(1, 1, "menu MESSAGE")) return std::nullopt;
        event.kind = Kind::Menu;
        event.sprite = words[1];
    } else if (verb == "quit") {
        if (!expect(0, 0, "quit")) return std::nullopt;
        event.kind = Kind::Quit;
    } else if (verb == "stop") {
        if (!expect(0, 0, "stop")) return std::nullopt;
        event.kind = Kind::Stop;
    } else if (verb == "nav") {
        if (!expect(3, 3, "nav ACTIVITY LEVEL ROUND")) return std::nullopt;
        std::int64_t level = 0, round = 0;
        if (!number(words[2], INT32_MIN, INT32_MAX, level) || !number(words[3], INT32_MIN, INT32_MAX, round)) {
            return std::nullopt;
        }
        event.kind = Kind::Nav;
        event.sprite = words[1];
        event.level = static_cast<std::int32_t>(level);
        event.round = static_cast<std::int32_t>(round);
    } else if (verb == "post") {
        if (args < 2) {
            error = "usage: post PORT MESSAGE [KEY=VALUE ...]";
            return std::nullopt;
        }
        event.kind = Kind::Post;
        event.sprite = words[1];
        event.message = words[2];
        // Just a message that parses as a number is checked against the range; any other text
        // passes here and is turned into a name by Post.
        if (const auto number = ParseNumber(words[2]);
            number && (*number < kFirstHostMessage || *number > kLastHostMessage)) {
            error = "not a host message (30001 to 30086): " + words[2];
            return std::nullopt;
        }
        for (std::size_t i = 3; i < words.size(); ++i) {
            // The split is at the first equals sign: "A=B=C" gives key A with value "B=C", and
            // "A=" gives an empty value. "=B" is refused because the key would be empty.
            const std::size_t equals = words[i].find('=');
            if (equals == std::string::npos || equals == 0) {
                error = "not KEY=VALUE: " + words[i];
                return std::nullopt;
            }
            event.entries.emplace_back(words[i].substr(0, equals), words[i].substr(equals + 1));
        }
    } else {
        error = "unknown event: " + verb;
        return std::nullopt;
    }
    return event;
}

EDict Record(std::uint16_t message) {
    EDict record;
    EDictInit(&record);
    EDictSetMsg(&record, message);
    return record;
}

// Declared ahead because Press needs its result before the definition appears.
bool DeliverSpriteEvent(std::uint16_t message, const InputPorts& ports, const InputEvent& event);

// A press: on a sprite, 30036 to the sprite's scene; then 30018 {X, Y} to the mouse's port, and for a
// press that hits no sprite 30086 there too. The button is down until the next release.
void Press(const InputPorts& ports, const InputEvent& event) {
    std::int32_t x = event.x;
    std::int32_t y = event.y;
    if (!event.sprite.empty()) {
        // A press that the sprite's scene does not get ends here: the mouse's port hears nothing
        // and the button stays up, so the next release brings no keyless event for it.
        if (!DeliverSpriteEvent(kButtonDown, ports, event)) return;
        // The looked-up position goes into the pointer event alone. The sprite's own record was
        // already delivered without X and Y, and if no position is found the coordinates stay 0.
        if (!event.has_position && ports.sprite_position) ports.sprite_position(ScriptName(event.sprite), &x, &y);
    }
    // The flag is set before the pointer event goes out. It can change although ports is const,
    // because the shared pointer is const and not the bool behind it.
    if (ports.button_down) *ports.button_down = true;
    EDict pointer = Record(kPointerEvent);
    EDictSetLong(&pointer, hostkey::X, x);
    EDictSetLong(&pointer, hostkey::Y, y);
    ferrule::DeliverEvent(ports.mouse, &pointer);
    if (event.sprite.empty()) {
        EDict nothing = Record(kPressOnNothing);
        ferrule::DeliverEvent(ports.mouse, &nothing);
    }
}

bool DeliverSpriteEvent(std::uint16_t message, const InputPorts& ports, const InputEvent& event) {
    const NameAtom sprite = ScriptName(event.sprite);
    // Leaving is the one case that asks for the weaker condition, so a sprite that stopped taking
    // input can still be told that the pointer left.
    const bool pointing = event.kind != InputEvent::Kind::RollOut;
    const SpriteTarget target = ports.sprite_target(sprite, pointing);
    // Port 0 means refusal. The caller learns of it from the false result, and the reason goes to
    // the trace when a note function is set.
    if (target.port == 0) {
        if (ports.note) ports.note("input dropped: " + std::to_string(message) + " on " + event.sprite + ": " + target.refusal);
        return false;
    }
    const NameAtom port = target.port;
    EDict record = Record(message);
    EDictSetName(&record, hostkey::NAME, sprite);
    if (message == kRollOver) {
        // Entering and leaving share one message number; ACTION tells them apart, BEGIN for
        // entering and END for leaving.
        EDictSetName(&record, hostkey::CNAME, hostkey::CURSOR);
        EDictSetName(&record, hostkey::ACTION,
                     event.kind == InputEvent::Kind::RollIn ? hostkey::BEGIN : hostkey::END);
    }
    // Without a position the record has no X and Y at all, rather than zeros that would look like
    // a real place.
    if (event.has_position) {
        EDictSetLong(&record, hostkey::X, event.x);
        EDictSetLong(&record, hostkey::Y, event.y);
        // A press also says where in the sprite it landed, for a drag that keeps that offset.
        if (message == kButtonDown) {
            // The offset is the press minus the sprite's position: a press at X 130 on a sprite at
            // 100 gives DX 30. It is negative when the press lies left of or above that position.
            EDictSetLong(&record, hostkey::DX, event.x - target.x);
            EDictSetLong(&record, hostkey::DY, event.y - target.y);
        }
    }
    ferrule::DeliverEvent(port, &record);
    return true;
}

void DeliverKey(std::uint16_t message, const InputPorts& ports, const InputEvent& event) {
    EDict record = Record(message);
    EDictSetLong(&record, hostkey::KEY, event.key);
    EDictSetLong(&record, hostkey::ASCII, event.ascii);
    ferrule::DeliverEvent(ports.keyboard, &record);
}

// The module may refuse a stop by answering AOK = 0; otherwise the host quits.
void Stop(const InputPorts& ports) {
    EDict record = Record(kStopRequest);
    ferrule::DeliverEvent(ports.main, &record);
    // The answer is read from the same record that was delivered. A missing AOK counts as consent,
    // so the key's presence is tested first and just an explicit 0 keeps the host running.
    if (EDictHas(&record, hostkey::AOK) && EDictGetLong(&record, hostkey::AOK) == 0) {
        if (ports.note) ports.note("stop refused by the module (AOK 0)");
        return;
    }
    ferrule::RequestQuit();
}

void Navigate(const InputPorts& ports, const InputEvent& event) {
    EDict record = Record(kSet);
    EDictSetName(&record, navkey::ACTIVITY, ScriptName(event.sprite));
    EDictSetLong(&record, navkey::LEVEL, event.level);
    EDictSetLong(&record, navkey::ROUND, event.round);
    ferrule::DeliverEvent(ports.navigation, &record);
}

// A number is a long entry, anything else a name; the message is a host number or a module message's
// name.
void Post(const InputEvent& event) {
    const auto number = ParseNumber(event.message);
    // The cast cannot lose digits, because ParseLine refused numbers outside the host range. A
    // message written as #N is not a plain number and goes through ScriptName.
    EDict record = Record(number ? static_cast<std::uint16_t>(*number) : ScriptName(event.message));
    for (const auto& [key, value] : event.entries) {
        const auto long_value = ParseNumber(value);
        // A number too large for 32 bits, such as 3000000000, is not cut down but falls through
        // and is stored as a name.
        if (long_value && *long_value >= INT32_MIN && *long_value <= INT32_MAX) {
            EDictSetLong(&record, ScriptName(key), static_cast<std::int32_t>(*long_value));
        } else {
            EDictSetName(&record, ScriptName(key), ScriptName(value));
        }
    }
    VlPortPost(ScriptName(event.sprite), &record, 0);
    // A post is delivered on the host's next turn; the script's next line comes after it.
    ferrule::DeliverDuePosts();
}

}  // namespace

NameAtom ScriptName(const std::string& word) {
    // "#12" gives the name numbered 12. A lone "#", "#0", "#70000" and "#abc" fail one of the
    // tests and are looked up as ordinary text, since a number must lie between 1 and 65535.
    if (word.size() > 1 && word[0] == '#') {
        const auto number = ParseNumber(std::string_view(word).substr(1));
        if (number && *number > 0 && *number <= 0xFFFF) return static_cast<NameAtom>(*number);
    }
    return KoNameGet(word.c_str());
}

ParsedScript ParseInputScript(std::istream& in) {
    ParsedScript script;
    std::string line;
    // The count includes blank lines and comments, so it matches what an editor shows.
    for (int number = 1; std::getline(in, line); ++number) {
        const auto words = Words(line);
        // The mark is tested on the first word alone, so a later word such as #12 is still a name.
        if (words.empty() || words[0][0] == '#') continue;
        std::string error;
        auto event = ParseLine(words, error);
        if (!event) {
            script.error = "line " + std::to_string(number) + ": " + error;
            // Events already read are thrown away, so a script with a mistake on its last line
            // plays nothing.
            script.events.clear();
            return script;
        }
        event->line = number;
        script.events.push_back(*event);
    }
    return script;
}

InputPorts DefaultInputPorts() {
    const NameAtom scene = scenekey::pScene;
    InputPorts ports;
    // The target has position 0, 0, so with these ports the offset of a press equals its
    // coordinates.
    ports.sprite_target = [scene](NameAtom, bool) { return SpriteTarget{scene, {}}; };
    ports.scene_port = [scene] { return scene; };
    ports.keyboard = hostkey::KeyboardPort;
    ports.mouse = scenekey::pMouse;
    ports.main = KoNameGet("PM_Main");
    ports.navigation = navkey::ComNavPort;
    // Each call makes its own flag, and copies of the returned ports share it. The callbacks not
    // set here stay empty, which turns their features off.
    ports.button_down = std::make_shared<bool>(false);
    return ports;
}

bool PlayInputEvent(const InputEvent& event, const InputPorts& ports) {
    using Kind = InputEvent::Kind;
    switch (event.kind) {
        case Kind::Click:
            DeliverSpriteEvent(kClick, ports, event);
            break;
        case Kind::Press:
            Press(ports, event);
            break;
        case Kind::Drop: {
            // The sprite is asked for at the moment of the drop, since it depends on what the
            // module has done so far.
            const NameAtom dragged = ports.following ? ports.following() : 0;
            if (dragged == 0) {
                if (ports.note) ports.note("input dropped: drop: no sprite follows the pointer");
                break;
            }
            // The copy keeps the position of the drop, so what is delivered is a click on the
            // dragged sprite at that point.
            InputEvent click = event;
            click.kind = Kind::Click;
            const char* text = KoNameGetString(dragged);
            // A name without a text is written as #N, which ScriptName turns back into the same
            // number when the click is delivered.
            click.sprite = text != nullptr && *text != '\0' ? std::string(text) : "#" + std::to_string(dragged);
            DeliverSpriteEvent(kClick, ports, click);
            break;
        }
        case Kind::RollIn:
        case Kind::RollOut:
            DeliverSpriteEvent(kRollOver, ports, event);
            break;
        case Kind::Release: {
            // The button comes up over the scene on show as well as on the mouse's port.
            EDict record = Record(kButtonUp);
            ferrule::DeliverEvent(ports.mouse, &record);
            const NameAtom scene = ports.scene_port ? ports.scene_port() : 0;
            // When the scene's port is the mouse's port, the second delivery is left out so that
            // it does not get the release twice.
            if (scene != 0 && scene != ports.mouse) {
                EDict over_scene = Record(kButtonUp);
                ferrule::DeliverEvent(scene, &over_scene);
            }
            // A press released: the host's event without keys follows on the mouse's port.
            if (ports.button_down && *ports.button_down) {
                *ports.button_down = false;
                // The flag was cleared before this delivery, so a second release without a new
                // press does not send the event again.
                EDict keyless = Record(kKeylessEvent);
                ferrule::DeliverEvent(ports.mouse, &keyless);
            }
            break;
        }
        case Kind::PointerMove:
        case Kind::PointerDown: {
            // The pointer's own events, which the mouse's port gets wherever the pointer is.
            EDict record = Record(event.kind == Kind::PointerMove ? kPointerPosition : kPointerEvent);
            EDictSetLong(&record, hostkey::X, event.x);
            EDictSetLong(&record, hostkey::Y, event.y);
            ferrule::DeliverEvent(ports.mouse, &record);
            break;
        }
        case Kind::Key:
            // A character taken by the edit field ends the event here. A key release has no such
            // test, so its record goes to the keyboard port even after the field took the key.
            if (ports.type_into_focus && ports.type_into_focus(event.ascii)) break;
            DeliverKey(kKeyDown, ports, event);
            break;
        case Kind::KeyUp:
            DeliverKey(kKeyUp, ports, event);
            break;
        case Kind::Stop:
            Stop(ports);
            break;
        case Kind::Nav:
            Navigate(ports, event);
            break;
        case Kind::Post:
            Post(event);
            break;
        case Kind::Wait: {
            // Whole ticks first; the rest moves the clock without a tick, so that stamps are exact.
            const std::uint32_t start = ferrule::Now();
            // A tick runs just when it fits whole. If a tick were 10 ms, a wait of 25 would take
            // two ticks to reach 20 and leave a rest of 5. The quit test comes before each tick,
            // so a quit during the wait ends it early.
            while (!ferrule::QuitRequested() && ferrule::Now() - start + ferrule::kTickMs <= event.ms) {
                ferrule::Tick();
            }
            const std::uint32_t rest = event.ms - (ferrule::Now() - start);
            if (!ferrule::QuitRequested() && rest > 0) ferrule::AdvanceClock(rest);
            break;
        }
        case Kind::Menu:
            if (ports.choose_menu_item) {
                const NameAtom shown = ports.scene_port ? ports.scene_port() : 0;
                // With no scene on show the choice goes to pScene, so the callback does not
                // receive port 0.
                ports.choose_menu_item(event.sprite, shown != 0 ? shown : scenekey::pScene);
            }
            break;
        case Kind::Quit:
            ferrule::RequestQuit();
            break;
    }
    // Events other than quit can also end the session, for example when a delivered record leads
    // the module to request it, so the result is read after the event.
    return !ferrule::QuitRequested();
}

void PlayInputScript(const std::vector<InputEvent>& events, const InputPorts& ports, std::uint32_t end) {
    // Posts made before the script starts (the module's start-up) come first, as on a host's first turn.
    ferrule::DeliverDuePosts();
    for (const InputEvent& event : events) {
        // An event at exactly the end time is still played. Once this test passes, the subtraction
        // below cannot wrap around.
        if (ferrule::QuitRequested() || ferrule::Now() > end) break;
        const std::uint32_t left = end - ferrule::Now();
        // With end 1000 and the clock at 900, a wait of 300 is cut to 100. The loop then stops,
        // because what follows would come after the end.
        if (event.kind == InputEvent::Kind::Wait && event.ms > left) {
            InputEvent cut = event;
            cut.ms = left;
            PlayInputEvent(cut, ports);
            break;
        }
        if (!PlayInputEvent(event, ports)) break;
    }
}

}  // namespace vellum
