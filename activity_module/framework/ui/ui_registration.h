#pragma once
// The framework's own screen objects (the toolbar, the level dialog) join the framework's links from
// this call, which the module's registration of its subsystems makes (module_subsystems.cpp).
void RegisterFrameworkUi();
