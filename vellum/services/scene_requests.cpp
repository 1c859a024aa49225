// SceneModel: the requests that a scene's port serves.
#include <algorithm>
#include <cmath>
#include <string>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/scene_port_keys.h"
#include "wire/wire_address.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/cursor_service.h"
#include "vellum/services/request_entries.h"
#include "vellum/services/request_text.h"
#include "vellum/services/scene_model.h"
#include "vellum/services/trace.h"

namespace vellum {
namespace hk = hostkey;
using entries::Has;
using entries::Long;
using entries::Name;

namespace {

// Gives the stored coordinates. During a path move these are the start of the path, so code that
// needs the place where the sprite is now asks CurrentPosition instead.
std::string Position(const SpriteState& sprite) {
    return "(" + std::to_string(sprite.x) + ", " + std::to_string(sprite.y) + ", " +
           std::to_string(sprite.z) + ")";
}

}  // namespace

// ---- Loading and removal --------------------------------------------------------------------------

bool SceneModel::LoadSprite(SceneState& scene, EDict& record) {
    // Returns true even when the load is ignored: the result says that the request was taken, not
    // that it succeeded. The sender reads success from AOK.
    const NameAtom sprite = Name(record, hk::SPRITENAME);
    if (sprite == 0) {
        Note(scene, "sprite load without SPRITENAME ignored");
        return true;
    }
    // INAME lets one sprite be loaded several times. With SPRITENAME A and INAME B, the reports go
    // out under B, while the scene file's entry is still looked up under A.
    const NameAtom iname = Name(record, hk::INAME);
    const NameAtom instance = iname != 0 ? iname : sprite;
    SpriteState& state = AddSprite(scene, sprite, instance);
    // One source of the position wins: X or Y, then LOCATION, then CENTER. With X alone, y stays
    // as AddSprite left it, and a LOCATION in the same request is not looked at.
    if (Has(record, hk::X) || Has(record, hk::Y)) {
        if (Has(record, hk::X)) state.x = Long(record, hk::X);
        if (Has(record, hk::Y)) state.y = Long(record, hk::Y);
    } else if (const NameAtom location = Name(record, hk::LOCATION); location != 0) {
        const auto found = scene.file.locations.find(location);
        // An unknown location is no failure: the sprite still loads, at the position AddSprite
        // gave it.
        if (found != scene.file.locations.end()) {
            state.x = found->second.x;
            state.y = found->second.y;
        } else {
            Note(scene, "no location " + FormatName(location) + " for " + FormatName(instance));
        }
    } else if (Long(record, scenekey::CENTER) != 0) {
        // Needs the width and height that AddSprite has set. The division drops the half pixel: a
        // scene 640 wide and a sprite 101 wide give 269. A sprite wider than the scene gets a
        // negative x, 800 in 640 giving -80.
        state.x = (scene.file.width - state.width) / 2;
        state.y = (scene.file.height - state.height) / 2;
    }
    if (Has(record, hk::Z)) state.z = Long(record, hk::Z);
    if (Has(record, hk::ACTIVE)) state.active = Long(record, hk::ACTIVE) != 0;
    // Written on each load, unlike Z and ACTIVE, which keep their value in the state when the
    // request does not carry them.
    state.decal = Long(record, hk::DECAL) != 0;
    // A video plays from its load; one that cannot play reports AOK = 0 and ends on the next turn.
    const auto defaults = scene.file.sprites.find(sprite);
    // Only a video with an entry in the scene file can fail; one that the file does not list
    // counts as playable. The entry is found by the sprite's own name, so copies share the
    // outcome.
    const bool fails = state.video && defaults != scene.file.sprites.end() && !defaults->second.plays;
    // The answer goes into the request record itself, so the sender has it as soon as the call
    // returns. The report below carries the same value on the next turn.
    EDictSetLong(&record, hk::AOK, fails ? 0 : 1);
    // A sound that is loaded active plays at once.
    if ((state.sound && state.active) || (state.video && !fails)) StartEffect(scene, state, 0, 1);
    std::string what = FormatName(instance);
    if (instance != sprite) what += " (a copy of " + FormatName(sprite) + ")";
    Note(scene, "sprite " + what + " loaded at " + Position(state) + (state.sound ? ", a sound" : "") +
                    (state.video ? (fails ? ", a video that cannot play" : ", a video") : ""));

    // The host tells when a sprite has loaded unless the request said NOTIFY = 0.
    if (!Has(record, scenekey::NOTIFY) || Long(record, scenekey::NOTIFY) != 0) {
        EDict loaded;
        EDictInit(&loaded);
        EDictSetMsg(&loaded, hostmsg::kLoaded);
        EDictSetName(&loaded, hk::NAME, instance);
        EDictSetLong(&loaded, hk::AOK, fails ? 0 : 1);
        RaiseLater(scene.report_port, loaded, 0);
    }
    // A failed video never went through StartEffect, so no timer would end it. This event stands
    // in for that end, so that a module waiting for it goes on. It carries no FX and is raised
    // even with NOTIFY = 0.
    if (fails) {
        EDict ended;
        EDictInit(&ended);
        EDictSetMsg(&ended, hostmsg::kEffectEvent);
        EDictSetName(&ended, hk::NAME, instance);
        RaiseLater(scene.report_port, ended, 0);
    }
    return true;
}

bool SceneModel::RemoveSprite(SceneState& scene, EDict& record) {
    // The loop below takes begin() afresh each round because DropSprite changes the map. It comes
    // to an end only as long as DropSprite erases the entry it is given.
    if (Long(record, hk::ALLSPRITES) != 0) {
        while (!scene.sprites.empty()) DropSprite(scene, scene.sprites.begin()->first);
        Note(scene, "every sprite removed");
        return true;
    }
    const NameAtom name = Name(record, hk::NAME);
    if (Sprite(scene, name) == nullptr) {
        Note(scene, "no sprite " + FormatName(name) + " to remove");
        return true;
    }
    DropSprite(scene, name);
    return true;
}

bool SceneModel::UnloadSprite(SceneState& scene, EDict& record) {
    // The name comes in SPRITENAME here, where RemoveSprite reads NAME. The two requests otherwise
    // do the same.
    const NameAtom name = Name(record, hk::SPRITENAME);
    if (Sprite(scene, name) == nullptr) {
        Note(scene, "no sprite " + FormatName(name) + " to unload");
        return true;
    }
    DropSprite(scene, name);
    return true;
}

// ---- Moves ----------------------------------------------------------------------------------------

bool SceneModel::Move(SceneState& scene, EDict& record) {
    const NameAtom name = Name(record, hk::NAME);
    SpriteState* sprite = Sprite(scene, name);
    if (sprite == nullptr) {
        Note(scene, "no sprite " + FormatName(name) + " to move");
        return true;
    }
    // The current position has to be read before the PathMove is reset, since it is worked out
    // from the move's fields. Without it a relative move would count from the start of the path.
    // The timer is cancelled before the reset too, because its handle is in the same struct.
    if (sprite->move.moving) {
        // A move at once ends a move along a path where the sprite is now; it reports no arrival.
        CurrentPosition(*sprite, &sprite->x, &sprite->y);
        timers_.Cancel(sprite->move.timer);
        sprite->move = PathMove{};
    }
    // A relative move reads X and Y as distances and ignores LOCATION. From (100, 50), X = 10 and
    // Y = -5 lead to (110, 45).
    if (Long(record, hk::VECTORMOVE) != 0 || Long(record, hk::RMOVE) != 0) {
        sprite->x += Long(record, hk::X);
        sprite->y += Long(record, hk::Y);
    } else if (const NameAtom location = Name(record, hk::LOCATION); location != 0) {
        const auto found = scene.file.locations.find(location);
        if (found == scene.file.locations.end()) {
            Note(scene, "no location " + FormatName(location) + " for " + FormatName(name));
        } else {
            sprite->x = found->second.x;
            sprite->y = found->second.y;
        }
    } else {
        // Reached only without LOCATION, which wins over X and Y here, the reverse of LoadSprite
        // and MoveAlongPath. An axis that is not given stays as it is.
        if (Has(record, hk::X)) sprite->x = Long(record, hk::X);
        if (Has(record, hk::Y)) sprite->y = Long(record, hk::Y);
    }
    // Outside the branches, so Z takes effect with each kind of move, also when the location was
    // unknown, and it is absolute even in a relative move.
    if (Has(record, hk::Z)) sprite->z = Long(record, hk::Z);
    return true;
}

bool SceneModel::MoveAlongPath(SceneState& scene, EDict& record) {
    const NameAtom name = Name(record, hk::NAME);
    SpriteState* sprite = Sprite(scene, name);
    if (sprite == nullptr) {
        Note(scene, "no sprite " + FormatName(name) + " to move along a path");
        return true;
    }
    std::int32_t to_x = sprite->x;
    std::int32_t to_y = sprite->y;
    if (Has(record, hk::X) || Has(record, hk::Y)) {
        if (Has(record, hk::X)) to_x = Long(record, hk::X);
        if (Has(record, hk::Y)) to_y = Long(record, hk::Y);
    } else if (const NameAtom location = Name(record, hk::LOCATION); location != 0) {
        const auto found = scene.file.locations.find(location);
        if (found == scene.file.locations.end()) {
            Note(scene, "no location " + FormatName(location) + " for " + FormatName(name));
        } else {
            to_x = found->second.x;
            to_y = found->second.y;
        }
    }
    std::int32_t from_x = 0, from_y = 0;
    // A new path starts where the sprite is now, so replacing a running path causes no jump. This
    // must come before the move is reset below. The old timer is cancelled so that the replaced
    // path raises no arrival.
    CurrentPosition(*sprite, &from_x, &from_y);
    timers_.Cancel(sprite->move.timer);

    // SPEED is in scene pixels per second; a speed of 0 or less arrives at once.
    const std::int32_t speed = Long(record, hk::SPEED);
    // The coordinates become doubles before the subtraction, so that far apart values cannot
    // overflow 32 bits.
    const double distance =
        std::hypot(static_cast<double>(to_x) - from_x, static_cast<double>(to_y) - from_y);
    // Rounded up so that the arrival is not early: 100 pixels at 30 per second take 3333.3 ms and
    // become 3334.
    const auto duration =
        speed > 0 ? static_cast<std::uint32_t>(std::ceil(distance * 1000.0 / speed)) : std::uint32_t{0};
    const std::uint32_t now = ferrule::Now();
    // STARTTIME is compared with ferrule::Now, so it must be a time of that same clock in
    // milliseconds. A time in the past makes the path begin partly done.
    const std::uint32_t start = Has(record, scenekey::STARTTIME)
                                    ? static_cast<std::uint32_t>(Long(record, scenekey::STARTTIME))
                                    : now;

    PathMove& move = sprite->move;
    // Clears what an earlier path left behind, the cancelled timer's handle included, before the
    // new values go in.
    move = PathMove{};
    move.moving = true;
    sprite->x = from_x;
    sprite->y = from_y;
    move.from_x = from_x;
    move.from_y = from_y;
    move.to_x = to_x;
    move.to_y = to_y;
    // to_z counts only when has_z is set; this tells a path to depth 0 from one that leaves the
    // depth alone.
    move.has_z = Has(record, hk::Z);
    move.to_z = Long(record, hk::Z);
    move.duration = duration;
    // With start 1000, now 1400 and a duration of 1000, elapsed is 400 and the arrival below is
    // due in 600 ms. The cap holds elapsed at the duration when the whole path lies in the past,
    // and the arrival then comes with delay 0.
    move.elapsed = now > start ? std::min(now - start, duration) : 0;
    move.started_at = now;
    Note(scene, FormatName(name) + " moves to (" + std::to_string(to_x) + ", " + std::to_string(to_y) +
                    ") in " + std::to_string(duration) + " ms");
    // A paused sprite gets its path but no timer, so that no arrival is raised while it stands
    // still.
    if (!sprite->paused) {
        const std::uint32_t arrival = start + duration;
        ScheduleMoveEnd(scene, *sprite, arrival > now ? static_cast<std::int32_t>(arrival - now) : 0);
    }
    return true;
}

// ---- Effects, pause and resume --------------------------------------------------------------------

bool SceneModel::Play(SceneState& scene, EDict& record) {
    if (Name(record, hk::ACTION) == hk::CUTTOCOLOR) {
        Note(scene, "cut to colour");
        return true;
    }
    // The sprite may be named by either key, NAME first. A request with neither is meant for the
    // scene as a whole and starts no sprite's effect.
    NameAtom name = Name(record, hk::NAME);
    if (name == 0) name = Name(record, hk::SPRITENAME);
    if (name == 0) {
        scene.playing = true;
        Note(scene, "plays");
        return true;
    }
    SpriteState* sprite = Sprite(scene, name);
    if (sprite == nullptr) {
        Note(scene, "no sprite " + FormatName(name) + " to play");
        return true;
    }
    if (Has(record, hk::X)) sprite->x = Long(record, hk::X);
    if (Has(record, hk::Y)) sprite->y = Long(record, hk::Y);
    if (Has(record, hk::Z)) sprite->z = Long(record, hk::Z);
    // LOCATION is applied after X and Y and so overrides them. An unknown location is passed over
    // without a note, and the effect plays where the sprite is.
    if (const NameAtom location = Name(record, hk::LOCATION); location != 0) {
        const auto found = scene.file.locations.find(location);
        if (found != scene.file.locations.end()) {
            sprite->x = found->second.x;
            sprite->y = found->second.y;
        }
    }
    const NameAtom fx = Name(record, hk::FX);
    std::int32_t repeat = Long(record, hk::REPEAT);
    // Falls back on the count that Set stored with ANIMREPEAT, but only for the same effect. After
    // ANIMREPEAT = 3 for an effect, playing it without REPEAT runs it 3 times, while REPEAT = 2
    // wins over the stored count.
    if (repeat <= 0 && sprite->repeat_fx == fx) repeat = sprite->repeat_count;
    StartEffect(scene, *sprite, fx, repeat);
    // Read after StartEffect, which sets it. kEndlessEffect is a marker and not a time, so it must
    // not be printed as milliseconds.
    const std::int32_t remaining = sprite->effect.remaining;
    Note(scene, FormatName(name) + " plays " + FormatName(fx) +
                    (remaining == kEndlessEffect ? std::string(" (endless)")
                                                 : " for " + std::to_string(remaining) + " ms"));
    return true;
}

bool SceneModel::Pause(SceneState& scene, EDict& record, bool pause) {
    // A request with NAME touches that one sprite and does not look at ALLSPRITES. Without NAME,
    // ALLSPRITES turns a pause into a resume only when it is present and 0; a missing key still
    // pauses.
    const NameAtom name = Name(record, hk::NAME);
    if (name != 0) {
        SpriteState* sprite = Sprite(scene, name);
        if (sprite == nullptr) {
            Note(scene, "no sprite " + FormatName(name) + (pause ? " to pause" : " to resume"));
        } else if (pause) {
            PauseSprite(*sprite);
        } else {
            ResumeSprite(scene, *sprite);
        }
        return true;
    }
    // 30043 {ALLSPRITES = 0} lets the sprites run again.
    if (pause && Has(record, hk::ALLSPRITES) && Long(record, hk::ALLSPRITES) == 0) pause = false;
    for (auto& [sprite_name, sprite] : scene.sprites) {
        if (pause) {
            PauseSprite(sprite);
        } else {
            ResumeSprite(scene, sprite);
        }
    }
    Note(scene, pause ? "paused" : "resumed");
    return true;
}

// ---- Properties, cursor and pointer ---------------------------------------------------------------

bool SceneModel::Set(SceneState& scene, EDict& record) {
    const NameAtom name = Name(record, hk::NAME);
    // Without NAME the request sets the scene's own properties, and sprite keys in it are not
    // read.
    if (name == 0) {
        // The background is either a text or a name. Setting one clears the other, so that the two
        // are never both set.
        if (const char* text = RequestTextAddress(record, hk::BACKGROUND)) {
            scene.background_text = text;
            scene.background = 0;
            Note(scene, "background " + QuoteText(text));
        } else if (Has(record, hk::BACKGROUND)) {
            scene.background = Name(record, hk::BACKGROUND);
            scene.background_text.clear();
            Note(scene, "background " + FormatName(scene.background));
        }
        // BG_RED decides for all three: the colour is replaced as a whole, and green or blue
        // without red changes nothing.
        if (Has(record, hk::BG_RED)) {
            scene.background_rgb[0] = Long(record, hk::BG_RED);
            scene.background_rgb[1] = Long(record, hk::BG_GREEN);
            scene.background_rgb[2] = Long(record, hk::BG_BLUE);
        }
        if (Has(record, hk::PALETTE)) scene.palette = Name(record, hk::PALETTE);
        return true;
    }
    SpriteState* sprite = Sprite(scene, name);
    if (sprite == nullptr) {
        Note(scene, "no sprite " + FormatName(name) + " to set");
        return true;
    }
    // Each key is guarded by Has, so a request changes only what it names. Without the guard,
    // setting one property would reset the others.
    if (Has(record, hk::VISIBLE)) sprite->visible = Long(record, hk::VISIBLE) != 0;
    if (Has(record, hk::INTERACTIVE)) sprite->interactive = Long(record, hk::INTERACTIVE) != 0;
    if (Has(record, hk::COLLIDABLE)) sprite->collidable = Long(record, hk::COLLIDABLE) != 0;
    if (Has(record, hk::DRAGGABLE)) sprite->draggable = Long(record, hk::DRAGGABLE) != 0;
    if (Has(record, hk::Z)) sprite->z = Long(record, hk::Z);
    if (Has(record, hk::SPEED)) sprite->speed = Long(record, hk::SPEED);
    if (Has(record, hk::CURSOR)) sprite->hover_cursor = Name(record, hk::CURSOR);
    if (Has(record, scenekey::BITMAP)) sprite->bitmap = Name(record, scenekey::BITMAP);
    if (Has(record, hk::VOLUME)) sprite->volume = Long(record, hk::VOLUME);
    if (Has(record, scenekey::PANNING)) sprite->panning = Long(record, scenekey::PANNING);
    // Kept as a 32-bit wire address that Query turns back into a dictionary. It must therefore
    // stay valid for as long as the sprite can be queried; 0 means that there is none.
    if (Has(record, hk::PMDATA)) sprite->data = static_cast<std::uint32_t>(Long(record, hk::PMDATA));
    if (Has(record, hk::WIDTH)) {
        // A text box's width (the help pages' boxes): kept as given, no longer following its text.
        sprite->width = std::max(0, Long(record, hk::WIDTH));
        sprite->sized_by_text = false;
        Note(scene, FormatName(name) + " width " + std::to_string(sprite->width));
    }
    if (Has(record, hk::ANIMREPEAT)) {
        // There is one slot per sprite, so a count for another effect replaces this one. Play uses
        // it only when its FX matches.
        sprite->repeat_fx = Name(record, hk::FX);
        sprite->repeat_count = Long(record, hk::ANIMREPEAT);
    }
    // Comes last, so a WIDTH in the same request has already cleared sized_by_text when the text
    // keys are handled.
    SetTextKeys(scene, *sprite, record);
    return true;
}

bool SceneModel::SetCursor(SceneState& scene, EDict& record) {
    // The name is stored whether or not it resolves; the result of ResolveCursor goes only into
    // the note.
    scene.cursor = Name(record, hk::NAME);
    Note(scene, CursorNote(scene.cursor, ResolveCursor(resources_, scene.cursor)));
    return true;
}

bool SceneModel::MovePointer(SceneState& scene, EDict& record) {
    // An unknown location returns early, so both the pointer and its follower stay where they are.
    if (const NameAtom location = Name(record, hk::LOCATION); location != 0) {
        const auto found = scene.file.locations.find(location);
        if (found == scene.file.locations.end()) {
            Note(scene, "no location " + FormatName(location) + " for the pointer");
            return true;
        }
        scene.pointer_x = found->second.x;
        scene.pointer_y = found->second.y;
    } else {
        scene.pointer_x = Long(record, hk::X);
        scene.pointer_y = Long(record, hk::Y);
    }
    // The follower is looked up by name on each move, so one that has been removed meanwhile is
    // simply skipped. With the pointer at (100, 50) and offsets of -10 and 5 it goes to (90, 55).
    if (SpriteState* follower = Sprite(scene, scene.following)) {
        follower->x = scene.pointer_x + scene.follow_dx;
        follower->y = scene.pointer_y + scene.follow_dy;
    }
    return true;
}

bool SceneModel::Follow(SceneState& scene, EDict& record) {
    // Replaces any earlier follower. The sprite itself stays put until the next MovePointer, and
    // the name is not checked here.
    scene.following = Name(record, hk::NAME);
    scene.follow_dx = Long(record, hk::DX);
    scene.follow_dy = Long(record, hk::DY);
    return true;
}

bool SceneModel::EndFollow(SceneState& scene, EDict& /*record*/) {
    scene.following = 0;
    return true;
}

// ---- Queries and sounds ---------------------------------------------------------------------------

bool SceneModel::Query(SceneState& scene, EDict& record) {
    // The answer is written into the request record, where the sender reads it after the call.
    const SpriteState* sprite = Sprite(scene, Name(record, hk::NAME));
    if (sprite == nullptr) {
        // No position for a sprite that is not there; the values the request carried are not left to
        // be read back as an answer.
        EDictSetName(&record, hk::FX, 0);
        EDictSetLong(&record, hk::VISIBLE, 0);
        EDictSetLong(&record, hk::INTERACTIVE, 0);
        EDictSetLong(&record, hk::WIDTH, 0);
        EDictSetLong(&record, hk::HEIGHT, 0);
        return true;
    }
    // Asks CurrentPosition because x and y hold the start of the path while the sprite moves along
    // one.
    std::int32_t x = 0, y = 0;
    CurrentPosition(*sprite, &x, &y);
    EDictSetLong(&record, hk::X, x);
    EDictSetLong(&record, hk::Y, y);
    EDictSetLong(&record, hk::Z, sprite->z);
    // The state can still hold the name of an effect that is over, so FX is given only while it
    // plays.
    EDictSetName(&record, hk::FX, sprite->effect.playing ? sprite->effect.fx : 0);
    EDictSetLong(&record, hk::VISIBLE, sprite->visible ? 1 : 0);
    EDictSetLong(&record, hk::INTERACTIVE, sprite->interactive ? 1 : 0);
    EDictSetLong(&record, hk::WIDTH, sprite->width);
    EDictSetLong(&record, hk::HEIGHT, sprite->height);
    // For a sprite without data the record's PMDATA entry is left untouched, so it may still hold
    // what the sender put there.
    if (sprite->data != 0) EDictSetDict(&record, hk::PMDATA, WireToAddress<EDict>(sprite->data));
    return true;
}

bool SceneModel::StopSounds(SceneState& scene, EDict& record) {
    // Effects of sprites that are not sounds go on. The loop walks the map itself, so StopEffect
    // must not erase sprites from it.
    if (Long(record, hk::ALLSOUNDS) != 0) {
        for (auto& [name, sprite] : scene.sprites) {
            if (sprite.sound) StopEffect(scene, sprite);
        }
        return true;
    }
    // SOUND is preferred, and NAME is read only when SOUND gives no name.
    NameAtom name = Name(record, hk::SOUND);
    if (name == 0) name = Name(record, hk::NAME);
    SpriteState* sprite = Sprite(scene, name);
    if (sprite == nullptr) {
        Note(scene, "no sound " + FormatName(name) + " to stop");
        return true;
    }
    StopEffect(scene, *sprite);
    return true;
}

}  // namespace vellum
