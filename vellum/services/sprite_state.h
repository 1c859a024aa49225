#pragma once
// SpriteState: what the stand-in host keeps of one sprite of a loaded scene: where it is, how it is
// drawn and heard, the effect it is playing and the move it is making. The host keeps a model, not
// pixels: these are the values that the module's queries read back.
#include <cstdint>

#include "vellum/ferrule/ferrule.h"
#include "vellum/services/text_state.h"

namespace vellum {

// The effect a sprite is playing: it ends with an event when its timer runs, unless it is endless.
struct PlayingEffect {
    NameAtom fx = 0;
    bool playing = false;
    std::uint32_t timer = 0;  // 0 while paused or endless
    // The time still to play when paused; -1 for an endless effect.
    std::int32_t remaining = 0;
    // Tells this playing from an earlier one of the same sprite (the cues of a recording check it).
    std::uint32_t serial = 0;
};

// A move along a path (30067): the sprite goes from `from` to `to` in `duration` ms and reports 30076
// when it arrives. Its position in between is interpolated on the way.
struct PathMove {
    bool moving = false;
    std::int32_t from_x = 0, from_y = 0;
    std::int32_t to_x = 0, to_y = 0;
    bool has_z = false;
    std::int32_t to_z = 0;
    std::uint32_t duration = 0;
    std::uint32_t elapsed = 0;     // the part of the move made before the last pause
    std::uint32_t started_at = 0;  // host time when the move (re)started
    std::uint32_t timer = 0;       // 0 while paused
};

struct SpriteState {
    NameAtom name = 0;    // the instance name: INAME when the load gave one, else the sprite's name
    NameAtom sprite = 0;  // the sprite of the scene that it is an instance of
    std::int32_t x = 0, y = 0, z = 0;
    std::int32_t width = 0, height = 0;
    bool visible = true;
    bool interactive = true;
    bool active = true;
    bool draggable = false;
    bool collidable = false;
    bool decal = false;
    bool sound = false;  // its effects end with 30033, else with 30030
    bool paused = false;
    PlayingEffect effect;
    PathMove move;
    // The record that the module attached as the sprite's private data (an address in its memory).
    std::uint32_t data = 0;
    std::int32_t volume = 100;
    std::int32_t panning = 0;
    std::int32_t speed = 0;
    NameAtom hover_cursor = 0;
    NameAtom bitmap = 0;
    // The host asks the module to draw it every frame (a bitmap of the scene file).
    bool draws = false;
    bool video = false;
    // Repeat count set for one effect (30052 {FX, ANIMREPEAT}).
    NameAtom repeat_fx = 0;
    std::int32_t repeat_count = 0;
    TextState text;
    // Its size follows its text: a text sprite that its scene file gives no size.
    bool sized_by_text = false;
};

}  // namespace vellum
