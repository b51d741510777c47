#pragma once

namespace fizzmere::game {

/// Registers the game's types and creates the boot scene. The frames that follow do the rest.
void StartGame();

} // namespace fizzmere::game
