/*
 * Wraps an item's id in a type of its own that converts to and from plain text without a cast. The
 * inventory's functions take strings, so a constant such as Coin can be passed to them directly,
 * and an id read from data needs no entry here.
 */
#pragma once

#include <compare>
#include <string>

namespace fizzmere::player_state {

/// The id of something that the player can own. Any text is one.
struct InventoryItem
{
    std::string value;

    // Only declared here, because the type is still incomplete inside its own body; the
    // definitions follow below it.
    static const InventoryItem None, Coin, Life, UnlimitedLives, TournamentLife, BonusDrop;
    static const InventoryItem BoosterRocket, BoosterBomb, BoosterMagic;
    static const InventoryItem BoosterClearSingle, BoosterClearHorizontal, BoosterClearVertical, BoosterClearRandom,
        BoosterClear3Rows;
    static const InventoryItem TicketBronze, TicketSilver, TicketGold;

    InventoryItem() = default;
    InventoryItem(std::string value) : value(std::move(value)) {}
    // Lets a literal become an item in one step; through the string constructor it would take two
    // conversions, which the language does not do implicitly. The pointer must not be null.
    InventoryItem(const char* value) : value(value) {}

    // Refers to the text inside this object, so the result must not outlive it.
    operator const std::string&() const { return value; }
    const std::string& ToString() const { return value; }

    auto operator<=>(const InventoryItem&) const = default;
};

// Inline, so that the constants of other files may be built from them.
inline const InventoryItem InventoryItem::None;
// These texts are also the keys under which InventoryState saves the amounts, so changing one
// would cut players off from what they own under the old text.
inline const InventoryItem InventoryItem::Coin{"Coin"};
inline const InventoryItem InventoryItem::Life{"Life"};
inline const InventoryItem InventoryItem::UnlimitedLives{"UnlimitedLives"};
inline const InventoryItem InventoryItem::TournamentLife{"TournamentLife"};
inline const InventoryItem InventoryItem::BonusDrop{"BonusDrop"};
inline const InventoryItem InventoryItem::BoosterRocket{"BoosterRocket"};
inline const InventoryItem InventoryItem::BoosterBomb{"BoosterBomb"};
inline const InventoryItem InventoryItem::BoosterMagic{"BoosterMagic"};
inline const InventoryItem InventoryItem::BoosterClearSingle{"BoosterClearSingle"};
inline const InventoryItem InventoryItem::BoosterClearHorizontal{"BoosterClearHorizontal"};
inline const InventoryItem InventoryItem::BoosterClearVertical{"BoosterClearVertical"};
inline const InventoryItem InventoryItem::BoosterClearRandom{"BoosterClearRandom"};
inline const InventoryItem InventoryItem::BoosterClear3Rows{"BoosterClear3Rows"};
inline const InventoryItem InventoryItem::TicketBronze{"TicketBronze"};
inline const InventoryItem InventoryItem::TicketSilver{"TicketSilver"};
inline const InventoryItem InventoryItem::TicketGold{"TicketGold"};

} // namespace fizzmere::player_state
