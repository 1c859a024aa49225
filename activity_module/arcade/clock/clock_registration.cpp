#include "arcade/clock/clock_registration.h"

void RegisterClock() {}
