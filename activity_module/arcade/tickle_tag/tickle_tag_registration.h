#pragma once
// Registers TickleTag's scene class ScVsTickleTag, which the toolbar opens once five keys are earned.
void RegisterTickleTag();
