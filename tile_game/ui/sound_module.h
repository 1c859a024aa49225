#pragma once
// The game's sound, loaded at the first sound it plays: the sink that plays through Qt Multimedia
// lives in a module of its own (libpairlane_sound.so), so that the audio libraries and their
// codecs are not loaded, linked and relocated each time the game starts, and never when the
// sound is off.

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

#include "core/game_ports.h"

namespace pairlane {

// The qrc URL of a wave sound by id (empty when there is none): how the module finds the sounds,
// which live in the program.
using WaveUrlLookup = QUrl (*)(int soundId);

// What the module exports: a new sink, owned by the caller.
inline constexpr const char* kSoundModuleFactory = "pairlane_make_sound_sink";
using SoundSinkFactory = SoundSink* (*)(WaveUrlLookup waveUrl);

// Where the program looks for the module: beside itself (the build tree), then where it is
// installed relative to the program.
QStringList soundModuleCandidates();

// Plays through the module, loaded from the first of the candidates that loads, at the first sound.
// Without a module the game is silent; it says so once on standard error.
class ModuleSoundSink : public SoundSink {
  public:
    ModuleSoundSink(QStringList candidates, WaveUrlLookup waveUrl);
    ~ModuleSoundSink() override;
    void play(int soundId) override;
    void stop() override;

    // Whether the module has been looked for (after the first sound).
    bool loadTried() const { return tried_; }
    // The module's sink, once loaded.
    bool loaded() const { return sink_ != nullptr; }

  private:
    SoundSink* sink();

    QStringList candidates_;
    WaveUrlLookup waveUrl_;
    bool tried_ = false;
    std::unique_ptr<SoundSink> sink_;
};

}  // namespace pairlane
