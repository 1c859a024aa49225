#pragma once
// Clock's registration: its scene class ScRsClock in the scene class table.
void RegisterClock();
