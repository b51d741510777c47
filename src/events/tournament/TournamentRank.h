#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The ranks of the classic tournament, and their names.

namespace fizzmere::events {

/// Also the tournament type of a join, and the parameter of the views that show one rank.
enum class TournamentRank : std::int32_t
{
    None = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
};

/// The member name, which the configuration and the analytics tags use: "None", "Bronze", "Silver", "Gold".
std::string_view RankName(TournamentRank rank);

} // namespace fizzmere::events
