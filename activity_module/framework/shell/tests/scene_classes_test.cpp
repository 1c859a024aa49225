// The scene class table: any scene name can be registered, a later maker replaces an earlier one, a
// null maker takes the scene out, and a full table refuses a new scene but still serves the others.
#include "framework/shell/scene_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/scene/game_scene.h"
#include "vellum/ferrule/ferrule.h"

namespace {

// Both makers give their scene the same name, so the maker's number is what tells a test which of
// them was asked.
class NamedScene : public GameScene {
  public:
    NamedScene(NameAtom name, int maker) : GameScene(name), maker_(maker) {}
    int maker() const { return maker_; }

  private:
    int maker_;
};

const NameAtom ScFirst = KoNameGet("ScFirstActivity");

std::unique_ptr<GameScene> MakeFirst() {
    return std::make_unique<NamedScene>(ScFirst, 1);
}
std::unique_ptr<GameScene> MakeSecond() {
    return std::make_unique<NamedScene>(ScFirst, 2);
}

// Gives 0 when no scene is made, a number neither maker uses. The cast holds only for scenes from
// the two makers above, so use it with no other class.
int MakerOf(NameAtom scene) {
    const std::unique_ptr<GameScene> made = MakeScene(scene);
    return made ? static_cast<const NamedScene&>(*made).maker() : 0;
}

TEST(SceneClasses, ALaterMakerReplacesAnEarlierOneAndNullTakesTheSceneOut) {
    EXPECT_EQ(MakeScene(ScFirst), nullptr);
    ASSERT_TRUE(RegisterSceneClass(ScFirst, MakeFirst));
    EXPECT_EQ(MakerOf(ScFirst), 1);
    ASSERT_TRUE(RegisterSceneClass(ScFirst, MakeSecond));
    EXPECT_EQ(MakerOf(ScFirst), 2);
    EXPECT_TRUE(RegisterSceneClass(ScFirst, nullptr));
    // Taking the scene out also leaves the global table as it was found, which the next test
    // relies on.
    EXPECT_EQ(MakeScene(ScFirst), nullptr);
    // Name 0 cannot be registered, and asking for it makes nothing.
    EXPECT_FALSE(RegisterSceneClass(0, MakeFirst));
    EXPECT_EQ(MakeScene(0), nullptr);
}

// Needs an empty table at the start, since it registers exactly kMaxSceneClasses distinct names,
// ScFill0 onwards, before the refusal.
TEST(SceneClasses, AFullTableRefusesANewSceneAndKeepsTheOthers) {
    std::vector<NameAtom> scenes;
    for (int i = 0; i < kMaxSceneClasses; ++i) {
        scenes.push_back(KoNameGet(("ScFill" + std::to_string(i)).c_str()));
        ASSERT_TRUE(RegisterSceneClass(scenes.back(), MakeFirst)) << i;
    }
    EXPECT_FALSE(RegisterSceneClass(ScFirst, MakeSecond));
    // The refused registration leaves no trace.
    EXPECT_EQ(MakeScene(ScFirst), nullptr);
    EXPECT_EQ(MakerOf(scenes.back()), 1);
    ASSERT_TRUE(RegisterSceneClass(scenes.front(), nullptr));
    EXPECT_TRUE(RegisterSceneClass(ScFirst, MakeSecond)) << "a freed slot takes the new scene";
    EXPECT_EQ(MakerOf(ScFirst), 2);
    // Empties the table for later tests. The first name is already out, and taking it out again
    // does no harm.
    for (NameAtom scene : scenes) RegisterSceneClass(scene, nullptr);
    RegisterSceneClass(ScFirst, nullptr);
}

}  // namespace
