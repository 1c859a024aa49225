#include "framework/shell/scene_classes.h"

#include <array>

#include "framework/scene/game_scene.h"

namespace {

constexpr int kClassCount = 9;
constexpr std::array<const char*, kClassCount> kClassNames{"ScUsMain",    "ScXsDemo",     "ScIntroMovie",
                                                           "ScMsMancala", "ScPsWoozerps", "ScQsBugOff",
                                                           "ScRsClock",   "ScSsGnat",     "ScVsTickleTag"};

// Makers by the index of their scene's name; constant-initialised, so a class may register from a
// static initialiser of its own unit.
constinit std::array<SceneMaker, kClassCount> makers{};

// Interned on first use, so the table works while the module's static initialisers run.
const std::array<NameAtom, kClassCount>& ClassNames() {
    static const std::array<NameAtom, kClassCount> names = [] {
        std::array<NameAtom, kClassCount> interned{};
        for (int i = 0; i < kClassCount; ++i) interned[i] = KoNameGet(kClassNames[i]);
        return interned;
    }();
    return names;
}

int IndexOf(NameAtom scene) {
    const auto& names = ClassNames();
    for (int i = 0; i < kClassCount; ++i) {
        if (names[i] == scene) return i;
    }
    return -1;
}

}  // namespace

namespace scene_names {
const NameAtom ScUsMain = ClassNames()[0];
const NameAtom ScXsDemo = ClassNames()[1];
const NameAtom ScIntroMovie = ClassNames()[2];
const NameAtom ScMsMancala = ClassNames()[3];
const NameAtom ScPsWoozerps = ClassNames()[4];
const NameAtom ScQsBugOff = ClassNames()[5];
const NameAtom ScRsClock = ClassNames()[6];
const NameAtom ScSsGnat = ClassNames()[7];
const NameAtom ScVsTickleTag = ClassNames()[8];
}  // namespace scene_names

bool RegisterSceneClass(NameAtom scene, SceneMaker maker) {
    const int index = IndexOf(scene);
    if (index < 0) return false;
    makers[index] = maker;
    return true;
}

std::unique_ptr<GameScene> MakeScene(NameAtom scene) {
    const int index = IndexOf(scene);
    if (index < 0 || makers[index] == nullptr) return nullptr;
    return makers[index]();
}
