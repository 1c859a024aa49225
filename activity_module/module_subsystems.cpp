// The module's subsystems, each registered by its own call; a new subsystem adds its call here.
#include "framework/shell/subsystems.h"
#include "learning/learning_subsystem.h"

void RegisterSubsystems() {
    RegisterLearning();
}
