/*
 * Defines the one shared state object, built from its default member values.
 */
#include "framework/scene/module_state.h"

constinit ModuleState TheModule{};
