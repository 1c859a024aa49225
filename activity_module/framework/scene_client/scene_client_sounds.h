#pragma once
// The scene client's sounds and music (scene_client_sounds.cpp).
#include <cstddef>
#include <cstdint>

#include "framework/scene_client/scene_client_core.h"
#include "wire/edict.h"

class SceneClientSounds : public virtual SceneClientCore {
  public:
    // ---- Sounds and music ----------------------------------------------------------------------------
    void StopAllSounds(NameAtom port);                                  // 30056 {ALLSOUNDS = 1}; sends
    void StopSound(NameAtom port, NameAtom sound, std::int32_t delay);  // 30056 {SOUND}; -1 sends
    // 30044 {FILENAME = the file's name, NAME, LOOP, DESTPORT = pScene1} to MIDIPort, sent.
    void PlayMidiFile(const char* file, NameAtom name, bool loop);
    void StopMidi(NameAtom name);              // 30056 {NAME} posted (0) to MIDIPort
    void SetMidiVolume(std::int32_t volume);   // 30052 {VOLUME} posted (0) to MIDIPort
    std::int32_t GetMidiVolume();              // 30011 {VOLUME = 1} sent to MIDIPort; the reply's VOLUME
    void SetSoundVolume(std::int32_t volume);  // 30052 {VOLUME} posted (0) to SoundPort
    std::int32_t GetSoundVolume();             // 30011 {VOLUME = 1} sent to SoundPort; the reply's VOLUME
    // 30052 {NAME, VOLUME} to the scene port; posts (delay).
    void SetSpriteVolume(NameAtom sound, std::int32_t volume, std::int32_t delay);
    // Posts `steps` volume requests at once, one `interval` apart (and, fading out, the stop with the
    // last one). A fade of fewer than 1 step posts nothing.
    void FadeSound(NameAtom sound, std::int32_t interval, std::int32_t steps, bool fadeOut);
    // 30052 {NAME, PANNING} to the scene port; -1 sends.
    void SetPanning(NameAtom sound, std::int32_t panning, std::int32_t delay);
    void SetPanningFromX(NameAtom sound, std::int32_t x, std::int32_t right, std::int32_t left,
                         std::int32_t delay);
    // 100 at `left`, -100 at `right`, clamped beyond them; 0 (the middle) when right equals left.
    static std::int32_t PanningFromX(std::int32_t x, std::int32_t right, std::int32_t left);
    // 30049 {FILENAME = file, EXIST = 0} sent to SoundPort; true when the reply's EXIST is not 0.
    bool SoundFileExists(const char* file);

    void StopSoundInScene(NameAtom sound, std::int32_t delay) { StopSound(scenePort_, sound, delay); }
    void StopAllSoundsInScene() { StopAllSounds(scenePort_); }
};
