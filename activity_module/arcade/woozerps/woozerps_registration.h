#pragma once
// Woozerps's registration: its scene class ScPsWoozerps in the scene class table.
void RegisterWoozerps();
