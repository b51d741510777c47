#pragma once

namespace fizzmere::level {

/// What the player chose to do after a level.
enum class PostLevelAction
{
    Exit,
    ReplayLevel,
    PlayNextLevel,
};

} // namespace fizzmere::level
