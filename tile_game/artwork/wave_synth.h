#pragma once
// Plain PCM wave files (16-bit mono) synthesised from short note lists, for the game's sounds.

#include <cstdint>
#include <string>
#include <vector>

namespace pairlane::art {

enum class Voice { Sine, Square, Chime };

struct Note {
    double startHz;
    double endHz;  // a glide when it differs from startHz
    int ms;
    Voice voice = Voice::Sine;
    double volume = 0.6;
};

constexpr int kSampleRate = 22050;

// The samples of the notes one after another, each with a short attack and a decay.
std::vector<std::int16_t> synthesise(const std::vector<Note>& notes);
// A RIFF/WAVE file holding the samples.
std::string waveFile(const std::vector<std::int16_t>& samples);

}  // namespace pairlane::art
