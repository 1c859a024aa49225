/*
 * Answers the requests of the sound port and the music port, and keeps a volume for each. No music
 * is really played: a piece is an entry in music_ under its name, with a timer when it does not
 * loop. The timer ends a piece with END 1 and a stop ends it with END 0, both through EndMusic,
 * which removes the entry before the event goes out. Most handlers return false when a key they
 * need is missing.
 */
#include "vellum/services/sound_model.h"

#include <string>
#include <utility>

#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "wire/ports/scene_port_keys.h"
#include "wire/ports/sound_port_keys.h"
#include "vellum/ferrule/ferrule_host.h"
#include "vellum/services/request_text.h"
#include "vellum/services/trace.h"

namespace vellum {
namespace hk = hostkey;

namespace {

// 30052 {VOLUME} sets `volume`; 30011 {VOLUME} replies it.
void ServeVolume(PortRouter& port, std::int32_t& volume) {
    // The handlers keep a reference, so `volume` has to live as long as the port may call them.
    // The value is stored as given, without a range check.
    port.On(hostmsg::kSet, [&volume](EDict& record) {
        if (!EDictHas(&record, hk::VOLUME)) return false;
        volume = EDictGetLong(&record, hk::VOLUME);
        return true;
    });
    port.On(hostmsg::kGet, [&volume](EDict& record) {
        if (!EDictHas(&record, hk::VOLUME)) return false;
        EDictSetLong(&record, hk::VOLUME, volume);
        return true;
    });
}

}  // namespace

SoundModel::SoundModel(PortRouter& sound_port, PortRouter& midi_port, SceneModel& scenes,
                       const std::filesystem::path& data_root, NoteFunction note)
    : scenes_(scenes), data_root_(data_root, false), note_(std::move(note)), timers_("MusicTimers") {
    // The handlers hold this object's address, so it must outlive their use by the ports.
    sound_port.On(hostmsg::kStopSound, [this](EDict& record) { return StopSounds(record); });
    sound_port.On(hostmsg::kQuery, [this](EDict& record) { return FileExists(record); });
    ServeVolume(sound_port, sound_volume_);
    midi_port.On(hostmsg::kPlay, [this](EDict& record) { return PlayMusic(record); });
    midi_port.On(hostmsg::kStopSound, [this](EDict& record) { return StopMusic(record); });
    ServeVolume(midi_port, midi_volume_);
}

bool SoundModel::StopSounds(EDict& record) {
    if (EDictGetLong(&record, hk::ALLSOUNDS) == 0) return false;
    scenes_.StopAllSounds();
    return true;
}

bool SoundModel::FileExists(EDict& record) {
    const char* file = RequestTextAddress(record, portkey::FILENAME);
    if (file == nullptr) return false;
    bool exists = false;
    // A path that cannot be split into names is answered with EXIST 0, not refused; only a missing
    // FILENAME is.
    if (const auto names = SplitRelativePath(file)) {
        const auto resolved = data_root_.Resolve(*names, false);
        // A folder of that name counts as not existing.
        exists = resolved && resolved->exists && std::filesystem::is_regular_file(resolved->path);
    }
    EDictSetLong(&record, soundkey::EXIST, exists ? 1 : 0);
    note_("sound file " + QuoteText(file) + (exists ? " exists" : " does not exist"));
    return true;
}

bool SoundModel::PlayMusic(EDict& record) {
    const NameAtom name = EDictGetName(&record, hk::NAME);
    if (name == 0) return false;
    if (auto playing = music_.find(name); playing != music_.end()) {
        // The replaced piece ends silently, with no kFinished event. Without the cancel, its timer
        // would end the new piece too early, since the callback knows only the name.
        timers_.Cancel(playing->second.timer);  // a new piece under the same name replaces the old
        music_.erase(playing);
    }
    Music& music = music_[name];
    music.file = EDictGetName(&record, portkey::FILENAME);
    music.destination = EDictGetName(&record, hk::DESTPORT);
    if (music.destination == 0) music.destination = scenekey::pScene;
    music.loop = EDictGetLong(&record, soundkey::LOOP) != 0;
    note_("music " + FormatName(name) + " plays " + FormatName(music.file) + (music.loop ? ", looping" : ""));
    // A looping piece gets no timer and lasts until it is stopped or replaced.
    if (!music.loop) {
        EDict shown;
        EDictInit(&shown);
        EDictSetMsg(&shown, hostmsg::kFinished);
        EDictSetName(&shown, hk::NAME, name);
        EDictSetName(&shown, hk::FX, music.file);
        EDictSetLong(&shown, hk::END, 1);
        music.timer = timers_.Schedule(kDefaultMusicMs, shown, [this, name]() { EndMusic(name, 1); });
    }
    return true;
}

bool SoundModel::StopMusic(EDict& record) {
    if (EDictGetLong(&record, hk::ALLSOUNDS) != 0) {
        // EndMusic erases the entry, which moves the loop on. The name is copied first because the
        // entry holding it goes away.
        while (!music_.empty()) {
            const NameAtom name = music_.begin()->first;
            timers_.Cancel(music_.begin()->second.timer);
            EndMusic(name, 0);
        }
        return true;
    }
    const NameAtom name = EDictGetName(&record, hk::NAME);
    const auto found = music_.find(name);
    if (found == music_.end()) {
        note_("no music " + FormatName(name) + " to stop");
        return true;
    }
    // Cancelled first, so that END 1 cannot follow the END 0 of the stop.
    timers_.Cancel(found->second.timer);
    EndMusic(name, 0);
    return true;
}

void SoundModel::EndMusic(NameAtom name, std::int32_t end) {
    const auto found = music_.find(name);
    if (found == music_.end()) return;
    // Copied because the erase destroys the entry. Once it is gone, whoever gets the event can
    // start a piece under the same name without it being removed here.
    const Music music = found->second;
    music_.erase(found);
    EDict event;
    EDictInit(&event);
    EDictSetMsg(&event, hostmsg::kFinished);
    EDictSetName(&event, hk::NAME, name);
    EDictSetName(&event, hk::FX, music.file);
    EDictSetLong(&event, hk::END, end);
    if (end == 0) {
        // A stop answers on the next turn, not inside the request.
        timers_.Schedule(0, event, [destination = music.destination, event]() {
            // The captured event is const inside the lambda, so a local copy is passed on.
            EDict raised = event;
            ferrule::DeliverEvent(destination, &raised);
        });
    } else {
        // The timer's callback brings us here, so no request is under way and the event can go out
        // at once.
        ferrule::DeliverEvent(music.destination, &event);
    }
}

}  // namespace vellum
