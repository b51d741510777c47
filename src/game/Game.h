#pragma once

namespace fizzmere::game {

/// How much of the game a run starts.
enum class Start
{
    Playing,

    /// Boots all the services, but shows nothing and starts no flow.
    ServicesOnly,
};

/// Registers the game's types and creates the boot scene. The frames that follow do the rest.
void StartGame(Start start = Start::Playing);

} // namespace fizzmere::game
