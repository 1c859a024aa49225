#pragma once
// The subsystems above the framework (learning, and the personal space and the arcade when they come)
// plug in through one registration call each: they register their scene classes with the scene class
// table and their objects with the framework's links. PM_Main calls RegisterSubsystems() once, before it
// acts on the host's first call (the init message first of all); it is defined by the module itself
// (activity_module/module_subsystems.cpp), not by the framework, so the framework includes none of the
// subsystems. Registering again replaces what was registered.
void RegisterSubsystems();
