/*
 * Turns note lists into 16-bit samples and packs them into a wave file held in memory. The result
 * of synthesise() is what waveFile() takes, and neither keeps any state. Header numbers and
 * samples alike go through putLe(), which puts the low byte first whatever the host's byte order.
 */
#include "wave_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace pairlane::art {

namespace {

double voiceSample(Voice voice, double phase) {
    const double s = std::sin(phase);
    switch (voice) {
        case Voice::Square:
            return s >= 0 ? 0.5 : -0.5;
        case Voice::Chime:
            return 0.7 * s + 0.2 * std::sin(2 * phase) + 0.1 * std::sin(3 * phase);
        default:
            return s;
    }
}

void putLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

std::vector<std::int16_t> synthesise(const std::vector<Note>& notes) {
    std::vector<std::int16_t> samples;
    for (const Note& note : notes) {
        const int count = kSampleRate * note.ms / 1000;
        const int attack = std::max(1, kSampleRate * 4 / 1000);
        double phase = 0;
        for (int i = 0; i < count; ++i) {
            const double t = static_cast<double>(i) / std::max(count - 1, 1);
            const double hz = note.startHz + (note.endHz - note.startHz) * t;
            // Adding up the phase step by step keeps a glide free of jumps while the pitch
            // changes.
            phase += 2 * std::numbers::pi * hz / kSampleRate;
            // Rises over the first 88 samples (4 ms) and falls to 0 at the last one, so notes join
            // without a click.
            const double envelope = std::min(1.0, static_cast<double>(i) / attack) * std::pow(1.0 - t, 1.5);
            const double value = voiceSample(note.voice, phase) * envelope * note.volume;
            samples.push_back(static_cast<std::int16_t>(std::clamp(value, -1.0, 1.0) * 32000));
        }
    }
    return samples;
}

std::string waveFile(const std::vector<std::int16_t>& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    // RIFF counts what follows this field: 36 more header bytes and the data. 992 samples make
    // 1984 data bytes and the value 2020.
    putLe(out, 36 + dataBytes, 4);
    out += "WAVEfmt ";
    putLe(out, 16, 4);  // format chunk size
    putLe(out, 1, 2);   // PCM
    putLe(out, 1, 2);   // mono
    putLe(out, kSampleRate, 4);
    putLe(out, kSampleRate * 2, 4);  // bytes per second
    putLe(out, 2, 2);                // block align
    putLe(out, 16, 2);               // bits per sample
    out += "data";
    putLe(out, dataBytes, 4);
    for (const std::int16_t s : samples) putLe(out, static_cast<std::uint16_t>(s), 2);
    return out;
}

}  // namespace pairlane::art
