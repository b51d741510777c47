#pragma once

#include "board/rules/Point.h"
#include "level/flows/LevelFlowBase.h"

namespace fizzmere::board {

/// Every move of an attempt. With the attempt's seed it is enough to replay it.
///
/// The text form is Base64, and others decode it too. Its first byte has bits 0 to 2 for the rocket, bomb and magic
/// boosters and bit 7 for the freebie. Each click is then one byte, x + 9 y + 40; a booster sets bit 7 and adds its
/// code.
struct LevelSessionClicks
{
    struct ClickInfo
    {
        /// Empty for a plain tap, and for an unknown code.
        player_state::InventoryItem Booster() const;

        bool operator==(const ClickInfo&) const = default;

        /// 0 for a plain tap, otherwise the booster's code.
        int type = 0;
        Point location;
    };

    /// Text that is no click log gives an empty one.
    static LevelSessionClicks CreateFromBase64(std::string_view text);
    std::string ToBase64() const;

    /// Throws for a booster that has no code.
    void AddClick(Point location, const player_state::InventoryItem& booster = {});
    void AddPregameBoosters(std::vector<level::SelectedBooster> boosters) { pregameBoosters = std::move(boosters); }

    // Both are about the clicks alone.
    void Reset() { clicks.clear(); }
    LevelSessionClicks Clone() const { return {.clicks = clicks}; }

    std::vector<level::SelectedBooster> pregameBoosters;
    bool freebieReceived = false;
    std::vector<ClickInfo> clicks;
};

} // namespace fizzmere::board
