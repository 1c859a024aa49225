#pragma once
// InputScript: the player's part of a stand-in host session. A script of text lines (from a file or
// standard input) clicks, presses and releases the mouse button, rolls the pointer over sprites, types
// keys and waits; each event is delivered by the host with its clock in the record's time stamp, so
// it shows in the trace like every other host event. The format is documented in vellum/README.md.
#include <cstdint>
#include <functional>
#include <istream>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "vellum/ferrule/ferrule.h"

namespace vellum {

struct InputEvent {
    enum class Kind { Click, Press, Release, RollIn, RollOut, Key, Wait, Menu, Quit };
    Kind kind = Kind::Wait;
    std::string sprite;  // click, press, roll-over; menu: the item's message
    std::int32_t x = 0;  // click
    std::int32_t y = 0;  // click
    bool has_position = false;
    std::int32_t key = 0;    // key: the key code (19 is Pause)
    std::int32_t ascii = 0;  // key: the character typed
    std::uint32_t ms = 0;    // wait
    int line = 0;            // line of the script, for messages
};

struct ParsedScript {
    std::vector<InputEvent> events;
    // Empty when the whole script was understood; else "line N: ..." for the first bad line.
    std::string error;
};

// Reads a whole script. Blank lines and lines starting with '#' are skipped.
ParsedScript ParseInputScript(std::istream& in);

// Where the host delivers each kind of input.
struct InputPorts {
    // The port of the scene the events happen in: its report port (pScene unless the scene names
    // another). Asked at each event, since the scene changes while a script runs.
    std::function<NameAtom()> scene_port;
    NameAtom keyboard = 0;  // KeyboardPort
    NameAtom mouse = 0;     // pMouse
    // Chooses the application menu's item of that message, which then reaches the scene's port; no
    // menu can be used while empty.
    std::function<void(const std::string& message, NameAtom port)> choose_menu_item;
    // Takes a typed character into the edit field that has the focus; false while none has it, and the
    // key then goes to the keyboard port.
    std::function<bool(std::int32_t ascii)> type_into_focus;
};

// The default ports: pScene, KeyboardPort and pMouse.
InputPorts DefaultInputPorts();

// Delivers one event now (click, press, roll-over and menu choice to the scene's port, release to
// pMouse, key to KeyboardPort); a wait runs the host loop for exactly that many milliseconds (whole ticks, then the
// rest without a tick) and a quit asks the host to quit. Returns false once the host should stop.
bool PlayInputEvent(const InputEvent& event, const InputPorts& ports);

// Plays a whole script in order; stops early at a quit line, when the host was asked to quit, or at the
// host time `end`: a wait runs at most until then, and the events after it are not played.
void PlayInputScript(const std::vector<InputEvent>& events, const InputPorts& ports,
                     std::uint32_t end = std::numeric_limits<std::uint32_t>::max());

}  // namespace vellum
