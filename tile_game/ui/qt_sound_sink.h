#pragma once
// Plays the generated wave sounds through Qt Multimedia; a new sound cuts off the one before.
// Built into the sound module (see sound_module.h), so that the game starts without loading the
// audio libraries.

#include <QHash>
#include <QObject>
#include <QUrl>
#include <memory>

#include "core/game_ports.h"
#include "ui/sound_module.h"

class QSoundEffect;

namespace pairlane {

class QtSoundSink : public SoundSink {
  public:
    explicit QtSoundSink(WaveUrlLookup waveUrl);
    ~QtSoundSink() override;
    void play(int soundId) override;
    void stop() override;

  private:
    QSoundEffect* effectFor(int soundId);

    WaveUrlLookup waveUrl_;
    std::unique_ptr<QObject> owner_;  // parent of the loaded effects
    QHash<int, QSoundEffect*> effects_;
    QSoundEffect* playing_ = nullptr;
};

}  // namespace pairlane
