#pragma once
// Registers Mancala's scene class ScMsMancala.
void RegisterMancala();
