#pragma once
// Registers the game's component types by name, so templates can name them.
void RegisterGameComponents();
