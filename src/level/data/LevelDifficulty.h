#pragma once

namespace fizzmere::level {

/// How hard a level is said to be; hard levels are marked on the map and by their own features.
enum class LevelDifficulty
{
    Unspecified,
    Normal,
    Hard,
};

} // namespace fizzmere::level
