#pragma once
// SoundModel: the host's sound and music ports.
//   SoundPort 30056 {ALLSOUNDS}: stops every sound of every scene (each ends with 30033 END = 0).
//   SoundPort and MIDIPort 30052 {VOLUME} set the port's volume, 30011 {VOLUME} reply it (100 at first).
//   SoundPort 30049 {FILENAME, EXIST}: EXIST = 1 when the file is there below the data root, else 0.
//   MIDIPort 30044 {FILENAME, NAME, LOOP, DESTPORT}: plays a piece of music under NAME; unless it loops
//     it ends after kDefaultMusicMs with 30033 {NAME, FX = FILENAME, END = 1} on DESTPORT (pScene when
//     not given). 30056 {NAME} stops it (30033 END = 0); 30056 {ALLSOUNDS} stops all music.
#include <cstdint>
#include <filesystem>
#include <map>

#include "wire/edict.h"
#include "vellum/services/app_service.h"
#include "vellum/services/confined_path.h"
#include "vellum/services/host_timers.h"
#include "vellum/services/port_router.h"
#include "vellum/services/scene_model.h"

namespace vellum {

// How long a piece of music plays when it does not loop.
inline constexpr std::int32_t kDefaultMusicMs = 30000;
inline constexpr std::int32_t kDefaultVolume = 100;

class SoundModel {
  public:
    SoundModel(PortRouter& sound_port, PortRouter& midi_port, SceneModel& scenes,
               const std::filesystem::path& data_root, NoteFunction note);
    SoundModel(const SoundModel&) = delete;
    SoundModel& operator=(const SoundModel&) = delete;

    std::int32_t sound_volume() const { return sound_volume_; }
    std::int32_t midi_volume() const { return midi_volume_; }
    bool IsMusicPlaying(NameAtom name) const { return music_.count(name) != 0; }

  private:
    struct Music {
        NameAtom file = 0;
        NameAtom destination = 0;
        bool loop = false;
        std::uint32_t timer = 0;
    };

    bool StopSounds(EDict& record);
    bool FileExists(EDict& record);
    bool PlayMusic(EDict& record);
    bool StopMusic(EDict& record);
    // Ends a piece of music: 30033 {NAME, FX = its file, END} on its destination port.
    void EndMusic(NameAtom name, std::int32_t end);

    SceneModel& scenes_;
    ConfinedRoot data_root_;
    NoteFunction note_;
    HostTimers timers_;
    std::int32_t sound_volume_ = kDefaultVolume;
    std::int32_t midi_volume_ = kDefaultVolume;
    std::map<NameAtom, Music> music_;
};

}  // namespace vellum
