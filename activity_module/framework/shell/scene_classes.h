#pragma once
// The scene class table: the module's scene classes by scene name. Each activity registers the makers
// of its scene classes from the explicit registration call that the start-up makes for its subsystem
// (subsystems.h); whoever changes the scene by name (the main scene's back button, the navigation port,
// the level dialog's restart) makes the new scene object through this table.
#include <memory>

#include "vellum/ferrule/ferrule.h"

class GameScene;

// The framework's own scenes, which the shell asks for by name.
namespace scene_names {
extern const NameAtom ScUsMain;      // arcade hub
extern const NameAtom ScXsDemo;      // demonstration scene
extern const NameAtom ScIntroMovie;  // intro scene
// The personal-space hub's host scene; the hub is no game scene and has no maker here.
extern const NameAtom PersonalSpace;
// The scene class under which the personal space registers the opening of its hub.
extern const NameAtom PersonalSpaceHub;
// The five arcade games, which the navigation port switches to and the arcade hub's doors open; each
// game registers its maker under its name.
extern const NameAtom ScMsMancala;
extern const NameAtom ScPsWoozerps;
extern const NameAtom ScQsBugOff;
extern const NameAtom ScRsClock;
extern const NameAtom ScSsGnat;
// The maze game, which the toolbar opens once the student has keys to spend.
extern const NameAtom ScVsTickleTag;
}  // namespace scene_names

using SceneMaker = std::unique_ptr<GameScene> (*)();

// The most scene classes the table holds.
inline constexpr int kMaxSceneClasses = 64;

// Registers the maker of one scene class, replacing an earlier maker of that scene; a null maker takes
// the scene out. False for the name 0, and for a new scene while the table is full.
bool RegisterSceneClass(NameAtom scene, SceneMaker maker);
// Registers `maker` only while no maker is registered for the scene; false when it was not registered.
bool RegisterDefaultSceneClass(NameAtom scene, SceneMaker maker);
// Whether a maker is registered for the scene.
bool HasSceneClass(NameAtom scene);
// A new object of the scene's class, or null when no maker is registered for the scene.
std::unique_ptr<GameScene> MakeScene(NameAtom scene);
