#pragma once

namespace fizzmere::level {

enum class LevelDifficulty
{
    Unspecified,
    Normal,
    Hard,
};

} // namespace fizzmere::level
