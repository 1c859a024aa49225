#pragma once
// The scene class table: the module's own scene classes by scene name. Each class's unit registers a
// maker for its scene; whoever changes the scene by name (the main scene's back button, the navigation
// port, the level dialog's restart) makes the new scene object through this table.
#include <memory>

#include "vellum/ferrule/ferrule.h"

class GameScene;

namespace scene_names {
extern const NameAtom ScUsMain;       // arcade hub
extern const NameAtom ScXsDemo;       // demonstration scene
extern const NameAtom ScIntroMovie;   // intro scene
extern const NameAtom ScMsMancala;    // Mancala
extern const NameAtom ScPsWoozerps;   // Woozerps
extern const NameAtom ScQsBugOff;     // BugOff
extern const NameAtom ScRsClock;      // Clock
extern const NameAtom ScSsGnat;       // Gnat race
extern const NameAtom ScVsTickleTag;  // TickleTag maze
}  // namespace scene_names

using SceneMaker = std::unique_ptr<GameScene> (*)();

// Registers the maker of one scene class; false for a name that is not in the table.
bool RegisterSceneClass(NameAtom scene, SceneMaker maker);
// A new object of the scene's class, or null when the name is not in the table or its class has not
// registered a maker.
std::unique_ptr<GameScene> MakeScene(NameAtom scene);
