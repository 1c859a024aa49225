// The game's sound module, loaded at the first sound and not before.
#include "ui/sound_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "core/sound_ids.h"
#include "ui/art_resources.h"

namespace pairlane {
namespace {

// Whether the process holds the library (without loading it).
bool inProcess(const char* path) {
    void* handle = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
    if (handle != nullptr) dlclose(handle);
    return handle != nullptr;
}

constexpr int kNoSuchSound = 1;

TEST(ModuleSoundSink, LoadsTheModuleAtTheFirstSoundFromTheFirstCandidateThatLoads) {
    ASSERT_FALSE(inProcess(PAIRLANE_SOUND_MODULE));
    ASSERT_TRUE(waveUrl(kNoSuchSound).isEmpty());
    ModuleSoundSink sink(
        {QStringLiteral("/nonexistent/libpairlane_sound.so"), QStringLiteral(PAIRLANE_SOUND_MODULE)},
        &waveUrl);
    sink.stop();  // nothing plays yet: nothing to load
    EXPECT_FALSE(sink.loadTried());
    EXPECT_FALSE(inProcess(PAIRLANE_SOUND_MODULE));
    EXPECT_FALSE(inProcess("libQt6Multimedia.so.6"));

    // A sound without a wave: the module loads, and no sample is left loading when the test ends.
    sink.play(kNoSuchSound);
    EXPECT_TRUE(sink.loadTried());
    EXPECT_TRUE(sink.loaded());
    EXPECT_TRUE(inProcess(PAIRLANE_SOUND_MODULE));
    EXPECT_TRUE(inProcess("libQt6Multimedia.so.6"));
    sink.stop();
}

TEST(ModuleSoundSink, WithoutTheModuleTheGameIsSilentAndLooksOnlyOnce) {
    ModuleSoundSink sink({QStringLiteral("/nonexistent/libpairlane_sound.so")}, &waveUrl);
    sink.play(sound::kTileTurned);
    EXPECT_TRUE(sink.loadTried());
    EXPECT_FALSE(sink.loaded());
    sink.play(sound::kMatch);
    sink.stop();
    EXPECT_FALSE(sink.loaded());
}

TEST(ModuleSoundSink, TheProgramLooksBesideItselfFirstThenWhereItIsInstalled) {
    const QStringList candidates = soundModuleCandidates();
    ASSERT_EQ(candidates.size(), 2);
    const QString here = QCoreApplication::applicationDirPath();
    EXPECT_EQ(candidates[0], here + QStringLiteral("/libpairlane_sound.so"));
    EXPECT_TRUE(candidates[1].startsWith(here + QStringLiteral("/../"))) << candidates[1].toStdString();
    EXPECT_TRUE(candidates[1].endsWith(QStringLiteral("/pairlane/libpairlane_sound.so")));
}

}  // namespace
}  // namespace pairlane
