/*
 * Looks up the merge entries by group size and member id.
 */
#include "board/rules/components/PieceMerger.h"

#include <algorithm>

namespace fizzmere::board {

int PieceMerger::MinAmount() const
{
    return types.empty() ? 0 : std::ranges::min_element(types, {}, &PieceType::minAmount)->minAmount;
}

int PieceMerger::GetIndexSpawn(int amount, std::string_view matchId) const
{
    // List order decides, not the closest size: with minimums 5 then 7 for one id, a group of 8
    // gets index 0.
    const auto found = std::ranges::find_if(
        types, [&](const PieceType& type) { return type.minAmount <= amount && type.matchId == matchId; });
    return found == types.end() ? -1 : static_cast<int>(found - types.begin());
}

} // namespace fizzmere::board
