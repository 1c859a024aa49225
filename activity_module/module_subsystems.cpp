// The module's subsystems, each registered by its own call; a new subsystem adds its call here.
#include "framework/shell/subsystems.h"
#include "framework/ui/ui_registration.h"
#include "arcade/gnat_race/gnat_race_registration.h"
#include "learning/learning_subsystem.h"

void RegisterSubsystems() {
    RegisterFrameworkUi();
    RegisterLearning();
    // The arcade games.
    RegisterGnatRace();
}
