/*
 * Loads each sound on first use, keeps it by id and plays one at a time. play() stops the current
 * effect through playing_ before it looks up the next.
 */
#include "ui/qt_sound_sink.h"

#include <QSoundEffect>

namespace pairlane {

QtSoundSink::QtSoundSink(WaveUrlLookup waveUrl) : waveUrl_(waveUrl), owner_(std::make_unique<QObject>()) {}

QtSoundSink::~QtSoundSink() {
    stop();
}

QSoundEffect* QtSoundSink::effectFor(int soundId) {
    if (const auto it = effects_.constFind(soundId); it != effects_.cend()) return *it;
    QSoundEffect* effect = nullptr;
    if (const QUrl url = waveUrl_(soundId); !url.isEmpty()) {
        effect = new QSoundEffect(owner_.get());  // owned by owner_
        effect->setSource(url);
    }
    // A null is stored too, so an id without a URL is looked up only once and stays silent.
    effects_.insert(soundId, effect);
    return effect;
}

void QtSoundSink::play(int soundId) {
    stop();
    if (QSoundEffect* effect = effectFor(soundId)) {
        effect->play();
        playing_ = effect;
    }
}

void QtSoundSink::stop() {
    if (playing_ != nullptr) playing_->stop();
    playing_ = nullptr;
}

}  // namespace pairlane

extern "C" pairlane::SoundSink* pairlane_make_sound_sink(pairlane::WaveUrlLookup waveUrl) {
    return new pairlane::QtSoundSink(waveUrl);  // owned by the caller
}
