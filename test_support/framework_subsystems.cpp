// The subsystems of a framework test's module: the framework's own screen objects and scenes and
// nothing above them, so that the framework's tests link the framework alone. A test that needs a
// learning link or a game registers its own stand-in.
#include "framework/scenes/framework_scenes.h"
#include "framework/shell/subsystems.h"
#include "framework/ui/ui_registration.h"

void RegisterSubsystems() {
    RegisterFrameworkUi();
    RegisterFrameworkScenes();
}
