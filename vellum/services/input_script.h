#pragma once
// InputScript: the player's part of a stand-in host session. A script of text lines (from a file or
// standard input) clicks, presses and releases the mouse button, rolls the pointer over sprites, types
// and releases keys, waits, asks the module to stop, navigates and posts records to ports; each event
// is delivered by the host with its clock in the record's time stamp, so it shows in the trace like
// every other host event. The format is documented in vellum/README.md.
#include <cstdint>
#include <functional>
#include <istream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "vellum/ferrule/ferrule.h"

namespace vellum {

struct InputEvent {
    enum class Kind { Click, Press, Drop, Release, RollIn, RollOut, Key, KeyUp, Wait, Stop, Nav, Post, Menu, Quit, PointerMove, PointerDown };
    Kind kind = Kind::Wait;
    // Click, press, roll-over: the sprite as the trace writes it (#N for a name without a text). Nav:
    // the activity. Post: the port. Menu: the item's message.
    std::string sprite;
    std::int32_t x = 0;  // click, pointer
    std::int32_t y = 0;  // click, pointer
    bool has_position = false;
    std::int32_t key = 0;    // key: the key code (19 is Pause)
    std::int32_t ascii = 0;  // key: the character typed
    std::uint32_t ms = 0;    // wait
    std::int32_t level = 0;  // nav
    std::int32_t round = 0;  // nav
    std::string message;     // post: a host message number or the name of a module message
    std::vector<std::pair<std::string, std::string>> entries;  // post: KEY=VALUE, in order
    int line = 0;            // line of the script, for messages
};

// The name a script writes: its text, or #N for the name numbered N (a name without a text).
NameAtom ScriptName(const std::string& word);

struct ParsedScript {
    std::vector<InputEvent> events;
    // Empty when the whole script was understood; else "line N: ..." for the first bad line.
    std::string error;
};

// Reads a whole script. Blank lines and lines starting with '#' are skipped.
ParsedScript ParseInputScript(std::istream& in);

// Where a click, press or roll-over on a sprite goes: the report port of the scene that shows the
// sprite, or 0 when the host would not deliver it, with the reason.
struct SpriteTarget {
    NameAtom port = 0;
    std::string refusal;
    // Where the sprite is, for the offset of a press within it.
    std::int32_t x = 0;
    std::int32_t y = 0;
};

// Where the host delivers each kind of input.
struct InputPorts {
    // Where an event on the sprite goes; `pointing` is true for clicks, presses and the pointer
    // entering (the sprite must be shown and take input), false for the pointer leaving (the sprite
    // must be there). Asked at each event, since scenes come and go while a script runs.
    std::function<SpriteTarget(NameAtom sprite, bool pointing)> sprite_target;
    // The report port of the scene on show, which a release reaches besides pMouse; 0 for none.
    std::function<NameAtom()> scene_port;
    // The sprite that follows the pointer (30006) in the scene on show; 0 for none.
    std::function<NameAtom()> following;
    // The trace's notes (an event not delivered, a stop refused).
    std::function<void(std::string_view)> note;
    NameAtom keyboard = 0;    // KeyboardPort
    NameAtom mouse = 0;       // pMouse
    NameAtom main = 0;        // PM_Main: the stop request
    NameAtom navigation = 0;  // ComNavPort
    // Chooses the application menu's item of that message, which then reaches the scene's port; no
    // menu can be used while empty.
    std::function<void(const std::string& message, NameAtom port)> choose_menu_item;
    // Takes a typed character into the edit field that has the focus; false while none has it, and the
    // key then goes to the keyboard port.
    std::function<bool(std::int32_t ascii)> type_into_focus;
    // Where a sprite is on show (a press on it without a position is there); false for none.
    std::function<bool(NameAtom sprite, std::int32_t* x, std::int32_t* y)> sprite_position;
    // The mouse button is down: a press came and no release yet. Shared by the copies of the ports.
    std::shared_ptr<bool> button_down;
};

// The default ports: every sprite event to pScene, KeyboardPort, pMouse, PM_Main, ComNavPort, no notes.
InputPorts DefaultInputPorts();

// Delivers one event now (click, press, roll-over to the sprite's scene port, release to pMouse and the
// scene on show, key and key release to KeyboardPort, stop to PM_Main, nav to ComNavPort, post to its
// port, menu choice to the scene on show); a wait runs the host loop for exactly that many milliseconds (whole ticks, then the rest
// without a tick) and a quit asks the host to quit, as does a stop that the module does not refuse with
// AOK = 0. Returns false once the host should stop.
bool PlayInputEvent(const InputEvent& event, const InputPorts& ports);

// Plays a whole script in order; stops early at a quit line, when the host was asked to quit, or at the
// host time `end`: a wait runs at most until then, and the events after it are not played.
void PlayInputScript(const std::vector<InputEvent>& events, const InputPorts& ports,
                     std::uint32_t end = std::numeric_limits<std::uint32_t>::max());

}  // namespace vellum
