#pragma once
// Plays the generated wave sounds through Qt Multimedia; a new sound cuts off the one before.

#include <QHash>
#include <QObject>
#include <memory>

#include "core/game_ports.h"

class QSoundEffect;

namespace pairlane {

class QtSoundSink : public SoundSink {
  public:
    QtSoundSink();
    ~QtSoundSink() override;
    void play(int soundId) override;
    void stop() override;

  private:
    QSoundEffect* effectFor(int soundId);

    std::unique_ptr<QObject> owner_;  // parent of the loaded effects
    QHash<int, QSoundEffect*> effects_;
    QSoundEffect* playing_ = nullptr;
};

}  // namespace pairlane
