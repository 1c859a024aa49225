// The generated artwork and sounds as the game looks them up by id.
#include "ui/art_resources.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <algorithm>

#include "artwork/art_ids.h"
#include "core/sound_ids.h"

namespace pairlane {
namespace {

// Walks the size of a and reads b at the same positions, so b must be at least as large. The tile
// test expects 32 by 32 of both.
int differingPixels(const QImage& a, const QImage& b) {
    int count = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
    }
    return count;
}

TEST(ArtResources, FiftyEightTilePicturesOfThirtyTwoPixelsClearlyApart) {
    std::vector<QImage> pictures;
    // The range includes both ends: 5057 - 5000 + 1 is 58 pictures. The ids on either side, 4999
    // and 5058, must give none.
    for (int id = 5000; id <= 5057; ++id) {
        const QPixmap p = artIcon(id);
        ASSERT_FALSE(p.isNull()) << id;
        EXPECT_EQ(p.size(), QSize(32, 32)) << id;
        pictures.push_back(p.toImage().convertToFormat(QImage::Format_ARGB32));
    }
    EXPECT_TRUE(artIcon(4999).isNull());
    EXPECT_TRUE(artIcon(5058).isNull());
    // Any two pictures differ in at least a tenth of their pixels.
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            // Integer division makes the limit 102 of 1024 pixels. The 58 pictures form 1653
            // pairs, each compared once.
            EXPECT_GE(differingPixels(pictures[a], pictures[b]), 32 * 32 / 10) << 5000 + a << " " << 5000 + b;
        }
    }
}

// A run of ids whose pictures share one size; what names the run in a failure message.
struct IconRange {
    const char* what;
    int first;
    int last;  // inclusive
    QSize size;
};

TEST(ArtResources, IconsExistExactlyForTheirIds) {
    const IconRange ranges[] = {
        {"application icon", 128, 128, QSize(32, 32)},
        {"title letters", 158, 165, QSize(32, 32)},
        {"animation icons", 6000, 6017, QSize(16, 16)},
    };
    for (const IconRange& r : ranges) {
        for (int id = r.first; id <= r.last; ++id) {
            const QPixmap p = artIcon(id);
            ASSERT_FALSE(p.isNull()) << r.what << " " << id;
            EXPECT_EQ(p.size(), r.size) << r.what << " " << id;
        }
    }
    // The animation asks for 24 slots; the last six have no picture.
    for (int id = 6018; id <= 6023; ++id) EXPECT_TRUE(artIcon(id).isNull()) << id;
    // The ids just outside: 157 and 166 around the letters, 5999 before the animation and 6024
    // after its 24 slots.
    for (const int id : {157, 166, 5999, 6024}) EXPECT_TRUE(artIcon(id).isNull()) << id;
}

TEST(ArtResources, CursorsComeFromTheirPicturesWithTheirHotSpots) {
    // The expected hot spots come from the table itself, so a cursor added there is tested too.
    for (const art::CursorSpec& cursorArt : art::kCursors) {
        const QCursor cursor = artCursor(cursorArt.id);
        EXPECT_EQ(cursor.shape(), Qt::BitmapCursor) << cursorArt.id;
        EXPECT_FALSE(cursor.pixmap().isNull()) << cursorArt.id;
        EXPECT_EQ(cursor.hotSpot(), QPoint(cursorArt.hotX, cursorArt.hotY)) << cursorArt.id;
    }
    EXPECT_EQ(artCursor(177).shape(), Qt::ArrowCursor);
}

TEST(ArtResources, EverySoundIsAWaveFile) {
    for (const int id : sound::kAll) {
        const QUrl url = waveUrl(id);
        ASSERT_FALSE(url.isEmpty()) << id;
        // QFile reads a resource by its path behind a colon: qrc:/a.wav is opened as :/a.wav.
        QFile file(QLatin1Char(':') + url.path());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << id;
        const QByteArray bytes = file.readAll();
        // A plain wave header takes 44 bytes, so a longer file holds more than that. RIFF stands
        // at offset 0 and WAVE at 8, behind a four-byte length.
        ASSERT_GT(bytes.size(), 44) << id;
        EXPECT_EQ(bytes.left(4), "RIFF") << id;
        EXPECT_EQ(bytes.mid(8, 4), "WAVE") << id;
    }
    EXPECT_TRUE(waveUrl(134).isEmpty());
}

}  // namespace
}  // namespace pairlane
