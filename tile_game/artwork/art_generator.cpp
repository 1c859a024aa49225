// Writes the game's artwork and sounds into a folder with a Qt resource list, at build time.
// Usage: pairlane_artgen OUTPUT_FOLDER

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <map>
#include <vector>

#include "art_ids.h"
#include "art_pictures.h"
#include "wave_synth.h"

namespace {

using namespace pairlane::art;

// Each sound as notes: short blips for turns, chords and fanfares for good news, low glides for bad.
std::map<int, std::vector<Note>> soundNotes() {
    const double C5 = 523.25, E5 = 659.25, G5 = 783.99, C6 = 1046.5, E6 = 1318.5, G4 = 392.0, C4 = 261.63,
                 E4 = 329.63, A5 = 880.0;
    // The key becomes the wave file's name, and a map is walked in key order, so files and list
    // entries come out in the same order on each run. In a note the first two numbers are the
    // start and end pitch in hertz: {1400, 900, 45} slides down within 45 ms, while {C6, C6, 110}
    // holds its pitch. Where no volume is given, Note's 0.6 applies.
    return {
        {130, {{1400, 900, 45, Voice::Sine, 0.5}}},
        {131, {{180, 170, 140, Voice::Square, 0.35}}},
        {132, {{C6, C6, 110, Voice::Chime}, {E6, E6, 200, Voice::Chime}}},
        {133, {{E4, E4, 130, Voice::Square, 0.3}, {C4, C4, 220, Voice::Square, 0.3}}},
        {169,
         {{C5, C5, 120, Voice::Chime},
          {E5, E5, 120, Voice::Chime},
          {G5, G5, 120, Voice::Chime},
          {C6, C6, 380, Voice::Chime}}},
        {170, {{900, 200, 420, Voice::Sine, 0.5}}},
        {171,
         {{G4, G4, 110, Voice::Square, 0.3},
          {C5, C5, 110, Voice::Square, 0.3},
          {E5, E5, 110, Voice::Square, 0.3},
          {G5, G5, 110, Voice::Square, 0.3},
          {C6, C6, 420, Voice::Chime}}},
        {172, {{G5, G5, 110, Voice::Chime}, {C6, C6, 260, Voice::Chime}}},
        {177, {{300, 110, 320, Voice::Square, 0.35}}},
        {190,
         {{C5, C5, 140, Voice::Chime},
          {C5, C5, 90, Voice::Chime},
          {G5, G5, 140, Voice::Chime},
          {E5, E5, 120, Voice::Chime},
          {A5, A5, 120, Voice::Chime},
          {C6, C6, 500, Voice::Chime}}},
    };
}

// Writes files below one folder and remembers the relative path of each one that image() or wave()
// stored. writeResourceList() turns these paths into the resource list, so it has to run after the
// last of them.
class Output {
  public:
    explicit Output(const QString& folder) : dir_(folder) {}

    bool image(const QString& kind, int id, const QImage& image) {
        return add(kind + "/" + QString::number(id) + ".png",
                   [&](const QString& path) { return image.save(path, "PNG"); });
    }
    bool wave(int id, const std::string& bytes) {
        return add("wave/" + QString::number(id) + ".wav", [&](const QString& path) {
            QFile file(path);
            // The byte count is compared too, because write() can store less than asked and would
            // leave a cut-off sound.
            return file.open(QIODevice::WriteOnly) &&
                   file.write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                       static_cast<qint64>(bytes.size());
        });
    }
    // An image that is installed beside the program rather than embedded.
    bool loose(const QString& name, const QImage& image) { return image.save(dir_.filePath(name), "PNG"); }

    // Paths are relative to the folder the list itself lies in, which is where Qt's resource
    // compiler looks for them. With the prefix, icon/128.png becomes :/pairlane/icon/128.png.
    bool writeResourceList() const {
        QFile file(dir_.filePath("pairlane_art.qrc"));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
        QTextStream out(&file);
        out << "<RCC>\n  <qresource prefix=\"/pairlane\">\n";
        for (const QString& f : files_) out << "    <file>" << f << "</file>\n";
        out << "  </qresource>\n</RCC>\n";
        return true;
    }

  private:
    // Makes the parent folder first, since neither QImage::save nor QFile creates one. A path is
    // remembered after its file was written, so a failed file does not get into the list.
    template <typename Write>
    bool add(const QString& relative, Write write) {
        const QString path = dir_.filePath(relative);
        if (!QDir().mkpath(QFileInfo(path).path()) || !write(path)) {
            std::fprintf(stderr, "pairlane_artgen: cannot write %s\n", qPrintable(path));
            return false;
        }
        files_.push_back(relative);
        return true;
    }

    QDir dir_;
    std::vector<QString> files_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: pairlane_artgen OUTPUT_FOLDER\n");
        return 2;
    }
    // Has to come before the QGuiApplication, which loads its platform plugin as it is built.
    // Offscreen lets a build machine without a display draw; a value already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // fonts for the title letters
    Output out(QString::fromLocal8Bit(argv[1]));
    // loose() and writeResourceList() make no folders themselves, so the output folder must exist
    // before they run.
    bool ok = QDir().mkpath(QString::fromLocal8Bit(argv[1]));

    // The call stands to the left of && ok, so the remaining files are still tried after a
    // failure, while ok stays false once it has become so.
    for (int p = 0; p < kPictureCount; ++p) ok = out.image("icon", kFirstPicture + p, tilePicture(p)) && ok;
    for (int k = 0; k < kTitleLetterCount; ++k) {
        ok = out.image("icon", kFirstTitleLetter + k, titleLetter(k)) && ok;
    }
    for (int f = 0; f < kSmallIconCount; ++f) {
        ok = out.image("icon", kFirstSmallIcon + f, smallIconFrame(f)) && ok;
    }
    ok = out.image("icon", kAppIcon, appIcon(32)) && ok;
    for (const CursorSpec& c : kCursors) ok = out.image("cursor", c.id, cursorImage(c.id)) && ok;
    for (const auto& [id, notes] : soundNotes()) ok = out.wave(id, waveFile(synthesise(notes))) && ok;
    for (const int size : {16, 32, 48, 64, 128, 256}) {
        ok = out.loose(QString("pairlane-%1.png").arg(size), appIcon(size)) && ok;
    }
    ok = out.writeResourceList() && ok;
    return ok ? 0 : 1;
}
