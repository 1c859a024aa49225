// SceneClient: stopping sounds, music on MIDIPort, volumes, fades and panning of sound sprites.
// A sound of a scene is a sprite of that scene; it starts with the effect operations (PlayFx).
#include <cstdint>

#include "framework/scene_client/scene_client_sounds.h"
#include "wire/host_keywords.h"
#include "wire/host_messages.h"
#include "host/host_request.h"
#include "wire/ports/scene_port_keys.h"
#include "wire/ports/sound_port_keys.h"

namespace hk = hostkey;

namespace {

constexpr std::int32_t kFullVolume = 100;
// Left is the positive end and right the negative one, so the panning falls as x moves from left
// to right.
constexpr std::int32_t kPanLeft = 100;
constexpr std::int32_t kPanRight = -100;

std::int32_t GetVolume(NameAtom port) {
    HostRequest request(hostmsg::kGet);
    // This has to be a Send and not a Post, because the reply is read from the same record on the
    // next line.
    request.Long(hk::VOLUME, 1).Send(port);
    return EDictGetLong(&request.record(), hk::VOLUME);
}

}  // namespace

void SceneClientSounds::StopAllSounds(NameAtom port) {
    HostRequest(hostmsg::kStopSound).Long(hk::ALLSOUNDS, 1).Send(port);
}

// The sound is named under SOUND here, while StopMidi puts its name under NAME.
void SceneClientSounds::StopSound(NameAtom port, NameAtom sound, std::int32_t delay) {
    HostRequest(hostmsg::kStopSound).Name(hk::SOUND, sound).SendAtMinusOne(port, delay);
}

void SceneClientSounds::PlayMidiFile(const char* file, NameAtom name, bool loop) {
    HostRequest(hostmsg::kPlay)
        .Name(portkey::FILENAME, KoNameGet(file))
        .Name(hk::NAME, name)
        .Flag(soundkey::LOOP, loop)
        .Name(hk::DESTPORT, KoNameGet("pScene1"))
        .Send(hk::MIDIPort);
}

void SceneClientSounds::StopMidi(NameAtom name) {
    HostRequest(hostmsg::kStopSound).Name(hk::NAME, name).Post(hk::MIDIPort, 0);
}

void SceneClientSounds::SetMidiVolume(std::int32_t volume) {
    HostRequest(hostmsg::kSet).Long(hk::VOLUME, volume).Post(hk::MIDIPort, 0);
}

std::int32_t SceneClientSounds::GetMidiVolume() {
    return GetVolume(hk::MIDIPort);
}

void SceneClientSounds::SetSoundVolume(std::int32_t volume) {
    HostRequest(hostmsg::kSet).Long(hk::VOLUME, volume).Post(hk::SoundPort, 0);
}

std::int32_t SceneClientSounds::GetSoundVolume() {
    return GetVolume(hk::SoundPort);
}

// Always posts: unlike in SetPanning and StopSound, a delay of -1 does not turn this into a send.
void SceneClientSounds::SetSpriteVolume(NameAtom sound, std::int32_t volume, std::int32_t delay) {
    HostRequest(hostmsg::kSet).Name(hk::NAME, sound).Long(hk::VOLUME, volume).Post(scenePort_, delay);
}

void SceneClientSounds::FadeSound(NameAtom sound, std::int32_t interval, std::int32_t steps, bool fadeOut) {
    // A fade needs at least one step; fewer would divide by zero.
    if (steps < 1) return;
    // Whole-number division: 4 steps change the volume by 25 each, while 3 steps change it by 33,
    // so fading in ends at 99 and fading out at 1. Above 100 steps the change per step is 0.
    const std::int32_t step = kFullVolume / steps;
    for (std::int32_t i = 1; i <= steps; ++i) {
        const std::int32_t volume = fadeOut ? kFullVolume - i * step : i * step;
        // The first change comes after one interval, not at once. Fading out in 4 steps with
        // interval 10 asks for 75, 50, 25 and 0 at delays 10, 20, 30 and 40.
        SetSpriteVolume(sound, volume, i * interval);
    }
    // Requested after the loop with the delay of the last volume change, so the stop does not cut
    // the fade short.
    if (fadeOut) StopSound(scenePort_, sound, steps * interval);
}

void SceneClientSounds::SetPanning(NameAtom sound, std::int32_t panning, std::int32_t delay) {
    HostRequest(hostmsg::kSet)
        .Name(hk::NAME, sound)
        .Long(scenekey::PANNING, panning)
        .SendAtMinusOne(scenePort_, delay);
}

void SceneClientSounds::SetPanningFromX(NameAtom sound, std::int32_t x, std::int32_t right, std::int32_t left,
                                  std::int32_t delay) {
    SetPanning(sound, PanningFromX(x, right, left), delay);
}

std::int32_t SceneClientSounds::PanningFromX(std::int32_t x, std::int32_t right, std::int32_t left) {
    // An empty range has no sides: the sound stays in the middle.
    if (right == left) return 0;
    // 64 bits, so that far-off coordinates cannot overflow the product; division truncates toward zero.
    const std::int64_t offset = std::int64_t{200} * (std::int64_t{x} - left) / (std::int64_t{right} - left);
    // With left = 0 and right = 800, x = 200 gives an offset of 50 and a panning of 50; x = 400
    // gives 100 and so 0, the middle. A range with right below left works too, as both differences
    // change sign.
    const std::int64_t panning = kPanLeft - offset;
    // Clamping is done in 64 bits, before the cast, so an x far outside the range ends at the
    // nearer side and does not wrap around.
    if (panning < kPanRight) return kPanRight;
    if (panning > kPanLeft) return kPanLeft;
    return static_cast<std::int32_t>(panning);
}

bool SceneClientSounds::SoundFileExists(const char* file) {
    HostRequest request(hostmsg::kQuery);
    // EXIST starts at 0, so a record that comes back unchanged reads as no such file. Sending, not
    // posting, lets the answer be read right after.
    request.Text(portkey::FILENAME, file).Long(soundkey::EXIST, 0).Send(hk::SoundPort);
    return EDictGetLong(&request.record(), soundkey::EXIST) != 0;
}
