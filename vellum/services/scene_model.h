#pragma once
// SceneModel: the scenes of the stand-in host.
//   AppPort 30013 {NAME}: loads the scene (from data/scenes/<NAME>.json when there is one, else an
//     empty scene), puts a service behind the port named as the scene, and raises 30032 {NAME} on the
//     scene's report port on the next turn. It registers after the dictionary service, which takes the
//     names of data dictionaries first.
//   A 30013 or 30059 {NAME} of a sound (a sound sprite of a loaded scene, or a Snd... name without a
//     scene file) loads or unloads no scene: it is noted and answered STATUS 1.
//   AppPort 30059 {NAME}: unloads a loaded scene: its port is served no more, its timers stop, and
//     30041 {NAME} is raised on the report port on the next turn. Other names are left to the next
//     handler.
// Each scene port serves the sprite requests: loads (30013), removal (30004, 30059 {SPRITENAME}),
// moves (30020) and path moves (30067), effects (30044), pause and resume (30043, 30051), properties
// (30052), the cursor (30053), the pointer (30054, 30006, 30007), queries (30055) and stopping sounds
// (30056); text sprites (30057), the texts, fonts and colours of 30052, reading texts back (30011) and
// edit fields (30008); and printing (30047), which writes the scene's visible texts to the print spool
// and raises 30063 on the report port, also when the job could not be written. A request that no part
// of the scene takes is noted in the trace as unanswered. Effects end after their durations with 30030
// {NAME, FX} (30033 {NAME, FX, END = 1} for a sound); a stopped sound ends with 30033 {NAME, FX,
// END = 0}; an effect replaced by a new one raises nothing, so a sound ends with one 30033 at most; a
// path move ends with 30076 {NAME}. A sprite load reports 30060 {NAME, AOK}, AOK 0 for a video that
// cannot play. All of these are raised on the scene's report port. Every frame (tick) each bitmap sprite
// of a scene gets a draw request 30072 {NAME, Bitmap} on the report port, with a drawing object that
// notes in the trace what the module drew; the scene file's cues raise 30028 {ID} on the module's main
// port PM_Main at their times after the scene has started. The trace gets a note for what the model
// decides.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "wire/edict.h"
#include "vellum/services/app_service.h"
#include "vellum/services/host_timers.h"
#include "vellum/services/input_script.h"
#include "vellum/services/port_router.h"
#include "vellum/services/print_spool.h"
#include "vellum/services/resource_library.h"
#include "vellum/services/scene_file.h"
#include "vellum/services/sprite_state.h"

namespace vellum {

struct SceneState {
    NameAtom name = 0;
    std::uint32_t serial = 0;  // tells a scene from an earlier load of the same name
    NameAtom report_port = 0;
    SceneFile file;
    std::unique_ptr<PortRouter> port;
    std::map<NameAtom, SpriteState> sprites;
    NameAtom background = 0;
    std::string background_text;
    std::int32_t background_rgb[3] = {0, 0, 0};
    NameAtom palette = 0;
    NameAtom cursor = 0;
    std::vector<std::uint32_t> cue_timers;  // the scene file's cues still to come
    NameAtom following = 0;  // the sprite that follows the pointer (30006), 0 for none
    std::int32_t follow_dx = 0, follow_dy = 0;
    std::int32_t pointer_x = 0, pointer_y = 0;
    bool playing = false;
    NameAtom focus = 0;  // the edit field that has the keyboard's focus, 0 for none
};

class SceneModel {
  public:
    // `resources` (may be null) resolves the cursor names of the scenes' 30053 requests; printed pages
    // go to the folder printed/ of `file_root`.
    SceneModel(PortRouter& app_port, const std::filesystem::path& data_root, const std::filesystem::path& file_root,
               const ResourceLibrary* resources, NoteFunction note);
    ~SceneModel();
    SceneModel(const SceneModel&) = delete;
    SceneModel& operator=(const SceneModel&) = delete;

    const SceneState* FindScene(NameAtom scene) const;
    const SpriteState* FindSprite(NameAtom scene, NameAtom sprite) const;

    // Stops every sound that plays in any scene (SoundPort 30056 {ALLSOUNDS}).
    void StopAllSounds();
    // A key typed while an edit field has the focus goes into the field: a printable character is added,
    // backspace (8) takes the last character away, return (13) starts a new line unless the field holds
    // one line. False, and nothing changed, while no field has the focus.
    bool TypeIntoFocus(std::int32_t ascii);

    // Where the player's input on a sprite goes: the report port of the newest loaded scene that has
    // the sprite. A sprite that is in no scene, or (when `pointing`) is hidden or takes no input, gets
    // no port and the reason.
    SpriteTarget InputTarget(NameAtom sprite, bool pointing) const;
    // Where the sprite is in the newest loaded scene that has it; false when none has it.
    bool ShownPosition(NameAtom sprite, std::int32_t* x, std::int32_t* y) const;
    // The report port of the newest loaded scene (the one on show); 0 while none is loaded.
    NameAtom ShownScenePort() const;
    // The sprite that follows the pointer in the scene on show; 0 for none.
    NameAtom FollowingSprite() const;

  private:
    // The sprite in the newest loaded scene that has it, and that scene; null when none has it.
    const SpriteState* NewestSprite(NameAtom sprite, const SceneState** scene) const;
    // AppPort.
    bool IsSoundName(NameAtom name) const;
    bool LoadScene(EDict& record);
    bool UnloadScene(EDict& record);
    void ServeScenePort(SceneState& scene);
    void CancelTimers(SceneState& scene);

    // Scene port requests (scene_requests.cpp).
    bool LoadSprite(SceneState& scene, EDict& record);
    bool RemoveSprite(SceneState& scene, EDict& record);
    bool UnloadSprite(SceneState& scene, EDict& record);
    bool Move(SceneState& scene, EDict& record);
    bool MoveAlongPath(SceneState& scene, EDict& record);
    bool Play(SceneState& scene, EDict& record);
    bool Pause(SceneState& scene, EDict& record, bool pause);
    bool Set(SceneState& scene, EDict& record);
    bool SetCursor(SceneState& scene, EDict& record);
    bool MovePointer(SceneState& scene, EDict& record);
    bool Follow(SceneState& scene, EDict& record);
    bool EndFollow(SceneState& scene, EDict& record);
    bool Query(SceneState& scene, EDict& record);
    bool StopSounds(SceneState& scene, EDict& record);

    // Texts and printing (scene_texts.cpp).
    bool CreateText(SceneState& scene, EDict& record);
    // The text keys of a 30052 for a sprite; notes what changed.
    void SetTextKeys(SceneState& scene, SpriteState& sprite, const EDict& record);
    bool GetText(SceneState& scene, EDict& record);
    bool EditField(SceneState& scene, EDict& record);
    bool Print(SceneState& scene, EDict& record);
    std::string PrintedPage(const SceneState& scene, std::string_view job) const;
    void FitToText(SpriteState& sprite);

    // Sprite state.
    // The newest loaded scene, the one on show; null for none.
    const SceneState* ShownScene() const;
    SpriteState* Sprite(SceneState& scene, NameAtom name);
    SpriteState& AddSprite(SceneState& scene, NameAtom sprite, NameAtom instance);
    void DropSprite(SceneState& scene, NameAtom name);
    void StartEffect(SceneState& scene, SpriteState& sprite, NameAtom fx, std::int32_t repeat);
    void EndEffect(NameAtom scene, NameAtom sprite, std::int32_t end);
    void StopEffect(SceneState& scene, SpriteState& sprite);
    void ScheduleEffectEnd(SceneState& scene, SpriteState& sprite, std::int32_t delay);
    void ScheduleMoveEnd(SceneState& scene, SpriteState& sprite, std::int32_t delay);
    void EndMove(NameAtom scene, NameAtom sprite);
    void PauseSprite(SpriteState& sprite);
    void ResumeSprite(SceneState& scene, SpriteState& sprite);
    std::int32_t EffectDuration(const SceneState& scene, const SpriteState& sprite, NameAtom fx) const;
    void CurrentPosition(const SpriteState& sprite, std::int32_t* x, std::int32_t* y) const;
    void ScheduleCues(SceneState& scene);
    // The cues within a recording's default effect (30028 {NAME} at the scene file's times).
    void ScheduleSoundCues(const SceneState& scene, const SpriteState& sprite);
    // The loads of the present sprites that report them (30060), raised after the scene's start.
    void ReportPresentLoads(NameAtom name, std::uint32_t serial);
    // A sound's lip cues from its scene file, for the play just started.
    void ScheduleLipCues(SceneState& scene, SpriteState& sprite);
    // The scene that a sound loaded by name on AppPort belongs to; null when the name is no sound's.
    SceneState* SceneForSoundByName(NameAtom name);
    // Every frame: the draw requests of the bitmap sprites.
    static void OnFrame(void* context, NameAtom port, EDict* record);
    void DrawBitmaps();

    // Raises `record` on the scene's report port on the next turn (or after `delay` ms).
    std::uint32_t RaiseLater(NameAtom report_port, const EDict& record, std::int32_t delay);
    void Note(const SceneState& scene, const std::string& text);

    std::filesystem::path data_root_;
    const ResourceLibrary* resources_;
    NoteFunction note_;
    PrintSpool print_spool_;
    HostTimers timers_;
    std::map<NameAtom, std::unique_ptr<SceneState>> scenes_;
    std::uint32_t next_scene_serial_ = 1;
    std::uint32_t next_effect_serial_ = 1;
};

}  // namespace vellum
