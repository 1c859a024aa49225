/*
 * Finds and loads the sound module at the first play and hands each sound on to the sink the
 * module makes. The search runs once: play goes through sink(), which remembers a failure as well
 * as a success, while stop uses only a sink that already exists and so causes no load.
 */
#include "ui/sound_module.h"

#include <QCoreApplication>
#include <QLibrary>
#include <cstdio>

namespace pairlane {

QStringList soundModuleCandidates() {
    const QString here = QCoreApplication::applicationDirPath();
    return {here + QStringLiteral("/libpairlane_sound.so"),
            here + QStringLiteral("/" PAIRLANE_SOUND_MODULE_FROM_BINDIR "/libpairlane_sound.so")};
}

ModuleSoundSink::ModuleSoundSink(QStringList candidates, WaveUrlLookup waveUrl)
    : candidates_(std::move(candidates)), waveUrl_(waveUrl) {}

// The module stays loaded to the end of the process: its sink is gone first.
ModuleSoundSink::~ModuleSoundSink() = default;

SoundSink* ModuleSoundSink::sink() {
    if (tried_) return sink_.get();
    tried_ = true;
    QString errors;
    for (const QString& path : candidates_) {
        QLibrary module(path);
        const auto make = reinterpret_cast<SoundSinkFactory>(module.resolve(kSoundModuleFactory));
        if (make != nullptr) {
            // The local QLibrary ends here, but its destructor does not unload, so the code behind
            // the new sink stays mapped.
            sink_.reset(make(waveUrl_));
            return sink_.get();
        }
        errors += QStringLiteral("\n  ") + module.errorString();
    }
    std::fprintf(stderr, "pairlane: no sound, the sound module could not be loaded:%s\n", qPrintable(errors));
    return nullptr;
}

void ModuleSoundSink::play(int soundId) {
    if (SoundSink* s = sink()) s->play(soundId);
}

void ModuleSoundSink::stop() {
    // Nothing plays before the first sound.
    if (sink_) sink_->stop();
}

}  // namespace pairlane
