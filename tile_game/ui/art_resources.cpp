#include "ui/art_resources.h"

#include <QFile>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QString>

#include "artwork/art_ids.h"

// The resources live in a static library: pull them in explicitly before the first look-up.
static void loadArtResources() {
    Q_INIT_RESOURCE(pairlane_art);
}

namespace pairlane {

namespace {

QString resourcePath(const char* kind, int id, const char* suffix) {
    static const bool loaded = (loadArtResources(), true);
    (void)loaded;
    return QString("%1/%2/%3.%4").arg(art::kResourceRoot).arg(kind).arg(id).arg(suffix);
}

// The generated pictures are all PNG: read as such, without asking every image plug-in whether it
// knows the data first.
QPixmap readPng(const QString& path) {
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    QImage image;
    if (!reader.read(&image)) return {};
    return QPixmap::fromImage(std::move(image));
}

}  // namespace

QPixmap artIcon(int id) {
    static QHash<int, QPixmap> cache;
    if (const auto it = cache.constFind(id); it != cache.cend()) return *it;
    const QString path = resourcePath("icon", id, "png");
    const QPixmap pixmap = QFile::exists(path) ? readPng(path) : QPixmap();
    cache.insert(id, pixmap);
    return pixmap;
}

QCursor artCursor(int id) {
    for (const art::CursorSpec& cursorArt : art::kCursors) {
        if (cursorArt.id != id) continue;
        const QPixmap pixmap = readPng(resourcePath("cursor", id, "png"));
        if (!pixmap.isNull()) return QCursor(pixmap, cursorArt.hotX, cursorArt.hotY);
    }
    return QCursor(Qt::ArrowCursor);
}

QUrl waveUrl(int id) {
    const QString path = resourcePath("wave", id, "wav");
    return QFile::exists(path) ? QUrl("qrc" + path) : QUrl();
}

}  // namespace pairlane
