#pragma once
// The framework's own scene classes: the demonstration scene, the intro scene and the arcade hub. They
// are registered as defaults: a maker that is already registered for one of their names (a test's
// scene class, say) keeps its place.
void RegisterFrameworkScenes();
