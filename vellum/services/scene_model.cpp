// SceneModel: loading and unloading scenes, and the events that the host raises later (scene start
// and end, ends of effects, sounds and path moves).
#include "vellum/services/scene_model.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "wire/host_keywords.h"
#include "wire/host_bitmap.h"
#include "wire/host_messages.h"
#include "wire/ports/scene_port_keys.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/trace.h"

namespace vellum {
namespace hk = hostkey;

namespace {

// Names whose text starts so are sounds unless their scene file says otherwise.
constexpr std::string_view kSoundPrefix = "Snd";

// The comparison heeds case: SndDoor counts as a sound, sndDoor does not.
bool LooksLikeSound(NameAtom sprite) {
    return std::string_view(KoNameGetString(sprite)).starts_with(kSoundPrefix);
}

// Returned by value so that callers can add entries and then copy the record into a timer's
// callback, which outlives their local one.
EDict Event(std::uint16_t message) {
    EDict record;
    EDictInit(&record);
    EDictSetMsg(&record, message);
    return record;
}

// The module's port for the host's own notifications (the scene files' cues).
const NameAtom kMainPort = KoNameGet("PM_Main");

// The drawing object of one draw request: it counts what the module draws, for the trace.
class TracedBitmap final : public HostBitmap {
  public:
    // Keeps just the latest colour, so a drawing in several colours is summed up under its last
    // one.
    void SetColor(std::int32_t red, std::int32_t green, std::int32_t blue) override {
        color_ = "(" + std::to_string(red) + ", " + std::to_string(green) + ", " + std::to_string(blue) + ")";
    }
    // An empty rectangle counts in both totals: one of 10 by 5 and one of 0 by 5 give "2
    // rectangles (1 empty)".
    void FillRect(std::int32_t, std::int32_t, std::int32_t width, std::int32_t height) override {
        ++rectangles_;
        if (width <= 0 || height <= 0) ++empty_;
    }
    void FinishStep() override { ++steps_; }

    // False when the module ignored the request, which lets DrawBitmaps keep idle frames out of
    // the trace.
    bool Drew() const { return rectangles_ != 0 || steps_ != 0; }
    std::string Summary() const {
        std::string text = std::to_string(rectangles_) + " rectangles";
        if (!color_.empty()) text += " in " + color_;
        if (empty_ != 0) text += " (" + std::to_string(empty_) + " empty)";
        return text + ", " + std::to_string(steps_) + " steps";
    }

  private:
    std::string color_;
    int rectangles_ = 0;
    int empty_ = 0;
    int steps_ = 0;
};

}  // namespace

// The handlers and the tick service hold this, so the model must stay at one address, and app_port
// must not dispatch to these handlers once the model is gone.
SceneModel::SceneModel(PortRouter& app_port, const std::filesystem::path& data_root,
                       const std::filesystem::path& file_root, const ResourceLibrary* resources, NoteFunction note)
    : data_root_(data_root),
      resources_(resources),
      note_(std::move(note)),
      print_spool_(file_root),
      timers_("SceneTimers") {
    app_port.On(hostmsg::kLoad, [this](EDict& record) { return LoadScene(record); });
    app_port.On(hostmsg::kUnload, [this](EDict& record) { return UnloadScene(record); });
    ferrule::ServePort(hk::TimerPortTick, &SceneModel::OnFrame, this);
}

SceneModel::~SceneModel() {
    // The tick service carries a pointer to this model, so it has to end before the members are
    // destroyed.
    ferrule::UnservePort(hk::TimerPortTick);
}

// A static member because ServePort takes a plain function; the context is the this pointer that
// the constructor passed.
void SceneModel::OnFrame(void* context, NameAtom, EDict*) {
    static_cast<SceneModel*>(context)->DrawBitmaps();
}

void SceneModel::DrawBitmaps() {
    // The module may load and unload scenes and sprites while it draws: collect first, look up again.
    struct Target {
        NameAtom scene;
        std::uint32_t serial;
        NameAtom sprite;
    };
    std::vector<Target> targets;
    for (const auto& [name, scene] : scenes_) {
        for (const auto& [sprite_name, sprite] : scene->sprites) {
            // Either the scene file's bitmap flag, copied to draws, or a nonzero bitmap makes the
            // sprite a target.
            if (sprite.draws || sprite.bitmap != 0) targets.push_back(Target{name, scene->serial, sprite_name});
        }
    }
    for (const Target& target : targets) {
        // A name alone could match a scene loaded anew during an earlier delivery. If serial 3 was
        // collected and the scene now has serial 4, the target is stale and skipped.
        const SceneState* scene = FindScene(target.scene);
        if (scene == nullptr || scene->serial != target.serial || FindSprite(target.scene, target.sprite) == nullptr) {
            continue;
        }
        // Lives for this one pass of the loop, so the module may draw on it only while
        // DeliverEvent runs.
        TracedBitmap bitmap;
        EDict request = Event(hostmsg::kDraw);
        EDictSetName(&request, hk::NAME, target.sprite);
        SetRequestBitmap(&request, scenekey::Bitmap, &bitmap);
        ferrule::DeliverEvent(scene->report_port, &request);
        if (bitmap.Drew()) {
            // The module answers in the request record itself, so UPDATED is read back after
            // delivery.
            const bool updated = EDictGetLong(&request, hk::UPDATED) != 0;
            Note(*scene, "bitmap " + FormatName(target.sprite) + " drawn: " + bitmap.Summary() +
                             (updated ? ", updated" : ", not updated"));
        }
    }
}

// The pointer is good until that scene is erased. Scenes are held by unique_ptr, so adding or
// removing others does not move it.
const SceneState* SceneModel::FindScene(NameAtom scene) const {
    const auto found = scenes_.find(scene);
    return found == scenes_.end() ? nullptr : found->second.get();
}

const SpriteState* SceneModel::FindSprite(NameAtom scene, NameAtom sprite) const {
    const SceneState* state = FindScene(scene);
    if (state == nullptr) return nullptr;
    const auto found = state->sprites.find(sprite);
    return found == state->sprites.end() ? nullptr : &found->second;
}

// The same sprite may be in several scenes. Serials grow with each load, so the highest marks the
// newest scene: of serials 2 and 5 the one with 5 wins, whatever the map's order. When no scene
// has the sprite, null is returned and *in is null too.
const SpriteState* SceneModel::NewestSprite(NameAtom sprite, const SceneState** in) const {
    const SceneState* newest = nullptr;
    const SpriteState* found = nullptr;
    for (const auto& [name, scene] : scenes_) {
        const auto in_scene = scene->sprites.find(sprite);
        if (in_scene == scene->sprites.end()) continue;
        if (newest == nullptr || scene->serial > newest->serial) {
            newest = scene.get();
            found = &in_scene->second;
        }
    }
    if (in != nullptr) *in = newest;
    return found;
}

// Visibility and interactivity matter just for pointing; other input reaches a hidden sprite as
// well. The position is the stored one, not the point reached on a running path move, which
// ShownPosition works out.
SpriteTarget SceneModel::InputTarget(NameAtom sprite, bool pointing) const {
    const SceneState* newest = nullptr;
    const SpriteState* found = NewestSprite(sprite, &newest);
    if (found == nullptr) return SpriteTarget{0, "not loaded"};
    if (pointing && !found->visible) return SpriteTarget{0, "hidden"};
    if (pointing && !found->interactive) return SpriteTarget{0, "not interactive"};
    return SpriteTarget{newest->report_port, {}, found->x, found->y};
}

// On false, *x and *y are left untouched.
bool SceneModel::ShownPosition(NameAtom sprite, std::int32_t* x, std::int32_t* y) const {
    const SpriteState* found = NewestSprite(sprite, nullptr);
    if (found == nullptr) return false;
    CurrentPosition(*found, x, y);
    return true;
}

// The scene on show is the one loaded last, by serial; null when none is loaded.
const SceneState* SceneModel::ShownScene() const {
    const SceneState* newest = nullptr;
    for (const auto& [name, scene] : scenes_) {
        if (newest == nullptr || scene->serial > newest->serial) newest = scene.get();
    }
    return newest;
}

// 0 means either that no scene is loaded or that nothing in the shown one follows the pointer.
NameAtom SceneModel::FollowingSprite() const {
    const SceneState* shown = ShownScene();
    return shown == nullptr ? 0 : shown->following;
}

NameAtom SceneModel::ShownScenePort() const {
    const SceneState* shown = ShownScene();
    return shown == nullptr ? 0 : shown->report_port;
}

void SceneModel::Note(const SceneState& scene, const std::string& text) {
    note_(FormatName(scene.name) + ": " + text);
}

// ---- Scenes ---------------------------------------------------------------------------------------

// A name that stands for a sound: a sound sprite of a loaded scene, or a name that looks like a sound's
// and has no scene file of its own.
bool SceneModel::IsSoundName(NameAtom name) const {
    for (const auto& [scene_name, scene] : scenes_) {
        const auto found = scene->sprites.find(name);
        if (found != scene->sprites.end() && found->second.sound) return true;
    }
    // The name test comes first, so the file search runs only for names that look like sounds. A
    // name such as SndTest that has a scene file is loaded as a scene.
    return LooksLikeSound(name) && !FindSceneFile(data_root_, KoNameGetString(name));
}

SceneState* SceneModel::SceneForSoundByName(NameAtom name) {
    // The newest scene that has it or whose file lists it as a sound; else the scene on show.
    SceneState* owner = nullptr;
    SceneState* newest = nullptr;
    for (auto& [scene_name, scene] : scenes_) {
        if (newest == nullptr || scene->serial > newest->serial) newest = scene.get();
        const auto defaults = scene->file.sprites.find(name);
        // An explicit "sound": false beats the name, so SndDoor listed that way does not count
        // here. The scene can still own it if a sprite of that name is already loaded.
        const bool listed = defaults != scene->file.sprites.end() &&
                            defaults->second.sound.value_or(LooksLikeSound(name));
        if (!listed && scene->sprites.count(name) == 0) continue;
        if (owner == nullptr || scene->serial > owner->serial) owner = scene.get();
    }
    // Null only when no scene is loaded at all; LoadScene then has nowhere to play the sound.
    return owner != nullptr ? owner : newest;
}

bool SceneModel::LoadScene(EDict& record) {
    const NameAtom name = EDictGetName(&record, hk::NAME);
    if (name == 0) return false;
    // Loaded scenes are tested first, so loading one of them again restarts it even if its name
    // looks like a sound's.
    if (scenes_.count(name) == 0 && IsSoundName(name)) {
        // A sound loaded for playing (a sequence's lip sound) is no scene: it plays in the scene it
        // belongs to, with the lip cues its scene file lists.
        note_("sound " + FormatName(name) + " loaded for playing, not a scene");
        if (SceneState* owner = SceneForSoundByName(name)) {
            // AddSprite drops an earlier instance of the name, so loading the same sound twice
            // plays it from the start.
            SpriteState& sound = AddSprite(*owner, name, name);
            // Set before StartEffect, which reads it to choose the end message and whether to
            // schedule lip cues. The scene file's flag may have left it false.
            sound.sound = true;
            StartEffect(*owner, sound, 0, 1);
            // AOK is set just when a scene took the sound, while STATUS is 1 either way.
            EDictSetLong(&record, hk::AOK, 1);
        }
        EDictSetLong(&record, hk::STATUS, 1);
        return true;
    }
    if (scenes_.count(name) != 0) {
        note_("scene " + FormatName(name) + " loaded again: it starts afresh");
        // EndEffect and EndMove find their sprite by names alone, so a timer left from the old
        // scene could end an effect or move in the new one. No end event is raised for the scene
        // replaced.
        CancelTimers(*scenes_[name]);
        scenes_.erase(name);
    }
    auto scene = std::make_unique<SceneState>();
    scene->name = name;
    scene->serial = next_scene_serial_++;
    std::string source = "empty scene (no scene file)";
    if (const auto file = FindSceneFile(data_root_, KoNameGetString(name))) {
        std::string error;
        if (auto parsed = ReadSceneFile(*file, &error)) {
            scene->file = std::move(*parsed);
            source = "scene file " + file->filename().string();
        } else {
            // An unreadable file does not fail the load: the scene keeps the built-in defaults and
            // the note tells why.
            source = "empty scene (scene file " + file->filename().string() + " unreadable: " + error + ")";
        }
    }
    scene->report_port = KoNameGet(scene->file.report_port.c_str());
    // Taken before the move below. The reference stays good because moving a unique_ptr does not
    // move the scene it owns.
    SceneState& state = *scene;
    scenes_[name] = std::move(scene);
    ServeScenePort(state);
    for (const auto& [sprite, defaults] : state.file.sprites) {
        if (defaults.present) AddSprite(state, sprite, sprite);
    }
    Note(state, "loaded, " + source + ", events to " + FormatName(state.report_port));
    ScheduleCues(state);

    // The scene starts on the next turn, unless it is unloaded before then.
    EDict start = Event(hostmsg::kStart);
    EDictSetName(&start, hk::NAME, name);
    const NameAtom report_port = state.report_port;
    const std::uint32_t serial = state.serial;
    // Captures the name and serial instead of a pointer, because the scene may be unloaded or
    // replaced before the timer fires. The record is copied again inside, as the callback's own
    // copy is const and delivery needs one it can change.
    timers_.Schedule(0, start, [this, name, serial, report_port, start]() {
        const SceneState* loaded = FindScene(name);
        if (loaded == nullptr || loaded->serial != serial) return;
        EDict event = start;
        ferrule::DeliverEvent(report_port, &event);
        // Runs after delivery and looks the scene up afresh, since the module may have unloaded it
        // while handling the start.
        ReportPresentLoads(name, serial);
    });
    return true;
}

void SceneModel::ReportPresentLoads(NameAtom name, std::uint32_t serial) {
    const SceneState* scene = FindScene(name);
    if (scene == nullptr || scene->serial != serial) return;
    for (const auto& [sprite, defaults] : scene->file.sprites) {
        // The module may have removed a present sprite while handling the start, so its being
        // listed in the file is not enough to report it.
        if (!defaults.present || !defaults.reports_load || scene->sprites.count(sprite) == 0) continue;
        EDict loaded = Event(hostmsg::kLoaded);
        EDictSetName(&loaded, hk::NAME, sprite);
        EDictSetLong(&loaded, hk::AOK, 1);
        timers_.Schedule(0, loaded, [this, name, serial, port = scene->report_port, loaded]() {
            const SceneState* still = FindScene(name);
            if (still == nullptr || still->serial != serial) return;
            EDict event = loaded;
            ferrule::DeliverEvent(port, &event);
        });
    }
}

void SceneModel::ScheduleCues(SceneState& scene) {
    const NameAtom name = scene.name;
    const std::uint32_t serial = scene.serial;
    for (const SceneCue& cue : scene.file.cues) {
        EDict event = Event(hostmsg::kCue);
        EDictSetName(&event, hk::ID, cue.id);
        // The timer's number is kept so that CancelTimers can withdraw the cue. The event goes to
        // the main port, not to the scene's report port.
        scene.cue_timers.push_back(timers_.Schedule(cue.at, event, [this, name, serial, event]() {
            const SceneState* loaded = FindScene(name);
            if (loaded == nullptr || loaded->serial != serial) return;
            EDict raised = event;
            ferrule::DeliverEvent(kMainPort, &raised);
        }));
    }
}

bool SceneModel::UnloadScene(EDict& record) {
    const NameAtom name = EDictGetName(&record, hk::NAME);
    const auto found = scenes_.find(name);
    if (found == scenes_.end()) {
        // Neither a loaded scene nor a sound: the request is declined with false.
        if (name == 0 || !IsSoundName(name)) return false;
        // A sound loaded for playing is taken out of its scene.
        for (auto& [scene_name, scene] : scenes_) {
            const auto sound = scene->sprites.find(name);
            // A sprite of that name that is not a sound stays. The loop stops at the first scene
            // holding the sound, and its removal raises no end event.
            if (sound == scene->sprites.end() || !sound->second.sound) continue;
            DropSprite(*scene, name);
            break;
        }
        note_("sound " + FormatName(name) + " unloaded");
        return true;
    }
    SceneState& scene = *found->second;
    CancelTimers(scene);
    // Copied because the erase below destroys the scene, and the end event still needs its port.
    const NameAtom report_port = scene.report_port;
    Note(scene, "unloaded");
    scenes_.erase(found);

    EDict end = Event(hostmsg::kEnd);
    EDictSetName(&end, hk::NAME, name);
    // RaiseLater does not look for the scene. A check like the one on the start event would
    // swallow this event, as the scene is already gone.
    RaiseLater(report_port, end, 0);
    return true;
}

void SceneModel::CancelTimers(SceneState& scene) {
    // Covers scene cues, effect ends and move ends. Timers for lip cues and for cues within a
    // recording are not recorded anywhere; their callbacks check on firing whether their play
    // still goes on.
    for (const std::uint32_t timer : scene.cue_timers) timers_.Cancel(timer);
    scene.cue_timers.clear();
    for (auto& [sprite_name, sprite] : scene.sprites) {
        timers_.Cancel(sprite.effect.timer);
        timers_.Cancel(sprite.move.timer);
    }
}

void SceneModel::ServeScenePort(SceneState& scene) {
    // The scene owns the router whose handlers point back at it, so scene and handlers go
    // together. The scene must therefore already be at its final address, inside its unique_ptr.
    scene.port = std::make_unique<PortRouter>(scene.name);
    PortRouter& port = *scene.port;
    SceneState* s = &scene;
    port.On(hostmsg::kLoad, [this, s](EDict& r) { return LoadSprite(*s, r); });
    port.On(hostmsg::kRemove, [this, s](EDict& r) { return RemoveSprite(*s, r); });
    port.On(hostmsg::kUnload, [this, s](EDict& r) { return UnloadSprite(*s, r); });
    port.On(hostmsg::kMove, [this, s](EDict& r) { return Move(*s, r); });
    port.On(hostmsg::kMoveAlongPath, [this, s](EDict& r) { return MoveAlongPath(*s, r); });
    port.On(hostmsg::kPlay, [this, s](EDict& r) { return Play(*s, r); });
    // Pause and resume share one handler, told apart by the last argument.
    port.On(hostmsg::kPause, [this, s](EDict& r) { return Pause(*s, r, true); });
    port.On(hostmsg::kResume, [this, s](EDict& r) { return Pause(*s, r, false); });
    port.On(hostmsg::kSet, [this, s](EDict& r) { return Set(*s, r); });
    port.On(hostmsg::kCursor, [this, s](EDict& r) { return SetCursor(*s, r); });
    port.On(hostmsg::kMovePointer, [this, s](EDict& r) { return MovePointer(*s, r); });
    port.On(hostmsg::kFollowPointer, [this, s](EDict& r) { return Follow(*s, r); });
    port.On(hostmsg::kEndFollow, [this, s](EDict& r) { return EndFollow(*s, r); });
    port.On(hostmsg::kQuerySprite, [this, s](EDict& r) { return Query(*s, r); });
    port.On(hostmsg::kStopSound, [this, s](EDict& r) { return StopSounds(*s, r); });
    port.On(hostmsg::kCreateText, [this, s](EDict& r) { return CreateText(*s, r); });
    port.On(hostmsg::kGet, [this, s](EDict& r) { return GetText(*s, r); });
    port.On(hostmsg::kEditField, [this, s](EDict& r) { return EditField(*s, r); });
    port.On(hostmsg::kPrint, [this, s](EDict& r) { return Print(*s, r); });
    port.OnUnhandled([this, s](const EDict& r) {
        Note(*s, "no service for " + FormatMessage(EDictGetMsg(&r)) + ", unanswered");
    });
}

// Copies the record, since the caller's is usually a local, and returns the timer's number for a
// caller that may want to cancel. It checks nothing when it fires, so use it for events that must
// go out even after their sprite or scene is gone.
std::uint32_t SceneModel::RaiseLater(NameAtom report_port, const EDict& record, std::int32_t delay) {
    return timers_.Schedule(delay, record, [report_port, record]() {
        EDict event = record;
        ferrule::DeliverEvent(report_port, &event);
    });
}

// ---- Sprites --------------------------------------------------------------------------------------

SpriteState* SceneModel::Sprite(SceneState& scene, NameAtom name) {
    const auto found = scene.sprites.find(name);
    return found == scene.sprites.end() ? nullptr : &found->second;
}

SpriteState& SceneModel::AddSprite(SceneState& scene, NameAtom sprite, NameAtom instance) {
    // Clears any sprite already under this instance name along with its timers. Otherwise an old
    // end timer would find the new sprite by name and end its effect early.
    DropSprite(scene, instance);
    SpriteState& state = scene.sprites[instance];
    state.name = instance;
    state.sprite = sprite;
    // Defaults are looked up by sprite, while the state is stored by instance, so several
    // instances of one sprite start from the same defaults. Without an entry the state keeps its
    // initial values.
    const auto defaults = scene.file.sprites.find(sprite);
    if (defaults != scene.file.sprites.end()) {
        const SpriteDefaults& d = defaults->second;
        state.x = d.x;
        state.y = d.y;
        state.z = d.z;
        state.width = d.width;
        state.height = d.height;
        state.visible = d.visible;
        state.interactive = d.interactive;
        // The file's flag decides if given; otherwise the name of the sprite does, not that of the
        // instance.
        state.sound = d.sound.value_or(LooksLikeSound(sprite));
        state.draws = d.bitmap;
        state.video = d.video;
    } else {
        state.sound = LooksLikeSound(sprite);
    }
    return state;
}

void SceneModel::DropSprite(SceneState& scene, NameAtom name) {
    const auto found = scene.sprites.find(name);
    if (found == scene.sprites.end()) return;
    timers_.Cancel(found->second.effect.timer);
    timers_.Cancel(found->second.move.timer);
    // A dropped sprite must not remain the one following the pointer, or a later sprite of the
    // same name would take over the role.
    if (scene.following == name) scene.following = 0;
    scene.sprites.erase(found);
}

std::int32_t SceneModel::EffectDuration(const SceneState& scene, const SpriteState& sprite,
                                        NameAtom fx) const {
    // The most specific duration wins. With an effect A of 500, a sprite duration of 2000 and a
    // scene duration of 1000, A lasts 500 and another effect 2000; without the sprite's duration
    // the other would last 1000.
    const auto defaults = scene.file.sprites.find(sprite.sprite);
    if (defaults != scene.file.sprites.end()) {
        const SpriteDefaults& d = defaults->second;
        if (const auto effect = d.effects.find(fx); effect != d.effects.end()) return effect->second;
        if (d.duration) return *d.duration;
    }
    return scene.file.effect_duration;
}

void SceneModel::StartEffect(SceneState& scene, SpriteState& sprite, NameAtom fx, std::int32_t repeat) {
    timers_.Cancel(sprite.effect.timer);  // a new effect replaces the one playing, which raises nothing
    sprite.effect = PlayingEffect{};
    sprite.effect.fx = fx;
    sprite.effect.playing = true;
    // Each start takes a new number, by which ScheduleSoundCues tells this play from earlier ones,
    // so it must be set before that call.
    sprite.effect.serial = next_effect_serial_++;
    // An fx of 0 is the default effect. This stands before the endless case returns, so an endless
    // recording gets its cues too.
    if (fx == 0) ScheduleSoundCues(scene, sprite);
    const std::int32_t once = EffectDuration(scene, sprite, fx);
    if (once == kEndlessEffect) {
        // No end timer is set: such an effect goes on until it is replaced, stopped or dropped.
        sprite.effect.remaining = kEndlessEffect;
        return;
    }
    // A repeat of 0 or less counts as 1. The product is taken in 64 bits: 1500000 ms 2000 times is
    // 3000000000, which would overflow 32 bits and is capped at INT32_MAX instead.
    const std::int64_t total = std::int64_t{once} * std::max(repeat, 1);
    sprite.effect.remaining = static_cast<std::int32_t>(std::min<std::int64_t>(total, INT32_MAX));
    // A paused sprite just keeps the time in remaining; ResumeSprite sets the timer from it.
    if (!sprite.paused) ScheduleEffectEnd(scene, sprite, sprite.effect.remaining);
    // Must follow ScheduleEffectEnd, because the lip cues take the effect's timer number as the
    // mark of this play.
    if (sprite.sound) ScheduleLipCues(scene, sprite);
}

void SceneModel::ScheduleLipCues(SceneState& scene, SpriteState& sprite) {
    const auto defaults = scene.file.sprites.find(sprite.sprite);
    if (defaults == scene.file.sprites.end()) return;
    const NameAtom scene_name = scene.name;
    const std::uint32_t serial = scene.serial;
    const NameAtom sprite_name = sprite.name;
    // A cue belongs to this start of the sound: it is raised only while that same play goes on.
    const std::uint32_t play = sprite.effect.timer;
    for (const SpriteDefaults::LipCue& cue : defaults->second.lipCues) {
        // A cue past the end could not be raised: with 1200 ms to play, one at 1500 is left out.
        if (sprite.effect.remaining != kEndlessEffect && cue.at > sprite.effect.remaining) continue;
        EDict event = Event(hostmsg::kCue);
        // The ID is a plain integer here, unlike the name that a scene cue carries under the same
        // key.
        EDictSetLong(&event, hk::ID, cue.id);
        timers_.Schedule(cue.at, event, [this, scene_name, serial, sprite_name, play, event]() {
            const SceneState* loaded = FindScene(scene_name);
            if (loaded == nullptr || loaded->serial != serial) return;
            const auto found = loaded->sprites.find(sprite_name);
            // A stopped, replaced or finished sound no longer has the timer number captured at its
            // start, so its leftover cues fall silent.
            if (found == loaded->sprites.end() || !found->second.effect.playing || found->second.effect.timer != play) {
                return;
            }
            EDict raised = event;
            ferrule::DeliverEvent(kMainPort, &raised);
        });
    }
}

void SceneModel::ScheduleSoundCues(const SceneState& scene, const SpriteState& sprite) {
    const auto defaults = scene.file.sprites.find(sprite.sprite);
    if (defaults == scene.file.sprites.end()) return;
    EDict cue = Event(hostmsg::kCue);
    EDictSetName(&cue, hk::NAME, sprite.name);
    const NameAtom scene_name = scene.name;
    const NameAtom sprite_name = sprite.name;
    const std::uint32_t serial = sprite.effect.serial;
    for (const std::int32_t at : defaults->second.cues) {
        // The serial guards against a restart: if play 7 is replaced by play 8, cues left from 7
        // find 8 and raise nothing. This also makes it unnecessary to keep the timers for
        // cancelling.
        timers_.Schedule(at, cue, [this, scene_name, sprite_name, serial, cue]() {
            const auto found = scenes_.find(scene_name);
            if (found == scenes_.end()) return;
            const SpriteState* playing = Sprite(*found->second, sprite_name);
            if (playing == nullptr || !playing->effect.playing || playing->effect.serial != serial) return;
            EDict event = cue;
            ferrule::DeliverEvent(found->second->report_port, &event);
        });
    }
}

// The record built here goes to the timer service with the timer; the event delivered is built
// anew by EndEffect. END is 1 because a sound that reaches this timer has played out.
void SceneModel::ScheduleEffectEnd(SceneState& scene, SpriteState& sprite, std::int32_t delay) {
    EDict shown = Event(sprite.sound ? hostmsg::kFinished : hostmsg::kEffectEvent);
    EDictSetName(&shown, hk::NAME, sprite.name);
    EDictSetName(&shown, hk::FX, sprite.effect.fx);
    if (sprite.sound) EDictSetLong(&shown, hk::END, 1);
    const NameAtom scene_name = scene.name;
    const NameAtom sprite_name = sprite.name;
    sprite.effect.timer = timers_.Schedule(
        delay, shown, [this, scene_name, sprite_name]() { EndEffect(scene_name, sprite_name, 1); });
}

// The effect of a sprite ends: its FX is cleared, then the end is raised on the report port.
void SceneModel::EndEffect(NameAtom scene_name, NameAtom sprite_name, std::int32_t end) {
    const auto found = scenes_.find(scene_name);
    if (found == scenes_.end()) return;
    SceneState& scene = *found->second;
    SpriteState* sprite = Sprite(scene, sprite_name);
    // The sprite may have been dropped or its effect cleared before this runs; nothing is raised
    // then.
    if (sprite == nullptr || !sprite->effect.playing) return;
    const NameAtom fx = sprite->effect.fx;
    const bool sound = sprite->sound || end == 0;
    // Cleared before delivery, because the module may start the next effect on this sprite while
    // it handles the end, and clearing afterwards would wipe that one out.
    sprite->effect = PlayingEffect{};
    EDict event = Event(sound ? hostmsg::kFinished : hostmsg::kEffectEvent);
    EDictSetName(&event, hk::NAME, sprite_name);
    EDictSetName(&event, hk::FX, fx);
    if (sound) EDictSetLong(&event, hk::END, end);
    // Comes last: the module may unload the scene in its handler, which would leave scene and
    // sprite dangling.
    ferrule::DeliverEvent(scene.report_port, &event);
}

// A sound is stopped: it ends with END = 0 on the next turn.
void SceneModel::StopEffect(SceneState& scene, SpriteState& sprite) {
    // A second stop in a row raises nothing, since the first has already cleared the effect.
    if (!sprite.effect.playing) return;
    const NameAtom fx = sprite.effect.fx;
    timers_.Cancel(sprite.effect.timer);
    sprite.effect = PlayingEffect{};
    EDict event = Event(hostmsg::kFinished);
    EDictSetName(&event, hk::NAME, sprite.name);
    EDictSetName(&event, hk::FX, fx);
    EDictSetLong(&event, hk::END, 0);
    // The end is deferred and tied to the port alone, so it still goes out if the sprite is
    // removed in the meantime.
    RaiseLater(scene.report_port, event, 0);
}

// StopEffect only schedules its events, so no module code runs inside these loops and the maps do
// not change under them.
void SceneModel::StopAllSounds() {
    for (auto& [name, scene] : scenes_) {
        for (auto& [sprite_name, sprite] : scene->sprites) {
            if (sprite.sound) StopEffect(*scene, sprite);
        }
    }
}

void SceneModel::ScheduleMoveEnd(SceneState& scene, SpriteState& sprite, std::int32_t delay) {
    EDict shown = Event(hostmsg::kMoveDone);
    EDictSetName(&shown, hk::NAME, sprite.name);
    const NameAtom scene_name = scene.name;
    const NameAtom sprite_name = sprite.name;
    // The callback holds names rather than pointers, as the sprite may be gone when the move is
    // due.
    sprite.move.timer = timers_.Schedule(
        delay, shown, [this, scene_name, sprite_name]() { EndMove(scene_name, sprite_name); });
}

void SceneModel::EndMove(NameAtom scene_name, NameAtom sprite_name) {
    const auto found = scenes_.find(scene_name);
    if (found == scenes_.end()) return;
    SceneState& scene = *found->second;
    SpriteState* sprite = Sprite(scene, sprite_name);
    if (sprite == nullptr || !sprite->move.moving) return;
    // Lands on the exact target, whatever the last interpolated position was. The depth changes
    // only if the move was given one.
    sprite->x = sprite->move.to_x;
    sprite->y = sprite->move.to_y;
    if (sprite->move.has_z) sprite->z = sprite->move.to_z;
    // Cleared before delivery so that a new move started by the module's handler is kept.
    sprite->move = PathMove{};
    EDict event = Event(hostmsg::kMoveDone);
    EDictSetName(&event, hk::NAME, sprite_name);
    ferrule::DeliverEvent(scene.report_port, &event);
}

void SceneModel::CurrentPosition(const SpriteState& sprite, std::int32_t* x, std::int32_t* y) const {
    *x = sprite.x;
    *y = sprite.y;
    const PathMove& move = sprite.move;
    // Also guards the division below against a duration of 0.
    if (!move.moving || move.duration == 0) return;
    // elapsed holds the time travelled up to the last pause, to which a running sprite adds the
    // time since started_at. For a move from x 100 to 300 in 1000 ms, with 200 elapsed and 50
    // since resuming, done is 250, part 0.25 and x 150.
    std::uint32_t done = move.elapsed;
    if (!sprite.paused) done += ferrule::Now() - move.started_at;
    // Capped at 1 so that a late end timer does not carry the sprite past its target.
    const double part = std::min(1.0, static_cast<double>(done) / move.duration);
    *x = move.from_x + static_cast<std::int32_t>(std::lround((move.to_x - move.from_x) * part));
    *y = move.from_y + static_cast<std::int32_t>(std::lround((move.to_y - move.from_y) * part));
}

void SceneModel::PauseSprite(SpriteState& sprite) {
    if (sprite.paused) return;
    sprite.paused = true;
    // An endless effect has no timer and is passed over, so its remaining stays at kEndlessEffect
    // for ResumeSprite to recognise.
    if (sprite.effect.playing && sprite.effect.timer != 0) {
        // Asked before the cancel, since the time left belongs to the timer being withdrawn.
        sprite.effect.remaining = static_cast<std::int32_t>(timers_.Remaining(sprite.effect.timer));
        timers_.Cancel(sprite.effect.timer);
        sprite.effect.timer = 0;
    }
    if (sprite.move.moving && sprite.move.timer != 0) {
        // Added up, not replaced, so that repeated pauses count: 300 ms before the first and 200
        // before the second make 500.
        sprite.move.elapsed += ferrule::Now() - sprite.move.started_at;
        timers_.Cancel(sprite.move.timer);
        sprite.move.timer = 0;
    }
}

void SceneModel::ResumeSprite(SceneState& scene, SpriteState& sprite) {
    if (!sprite.paused) return;
    sprite.paused = false;
    if (sprite.effect.playing && sprite.effect.remaining != kEndlessEffect) {
        ScheduleEffectEnd(scene, sprite, sprite.effect.remaining);
    }
    if (sprite.move.moving) {
        // Measured afresh from now, so the time spent paused does not count as travel.
        sprite.move.started_at = ferrule::Now();
        // The comparison keeps the unsigned difference from wrapping: 1020 ms elapsed of a move of
        // 1000 leaves 0, and the move ends on the next turn.
        const std::uint32_t left =
            sprite.move.duration > sprite.move.elapsed ? sprite.move.duration - sprite.move.elapsed : 0;
        ScheduleMoveEnd(scene, sprite, static_cast<std::int32_t>(left));
    }
}

}  // namespace vellum
