/*
 * Reads each piece of a rank's look from the setup entry found by one shared lookup. That lookup
 * falls back to the first entry, so the null checks here only catch an empty rank list. With only
 * Silver configured, asking for Gold gives Silver's look.
 */
#include "events/tournament/views/RankLook.h"

#include "content/localization/L.h"
#include "engine/resources/Resources.h"
#include "events/tournament/TournamentSetup.h"
#include "player_state/inventory/InventoryManager.h"
#include "ui/text/UIFontStyle.h"
#include "ui/text/UILabel.h"

namespace fizzmere::events::RankLook {

namespace {

const TournamentSetup::RankSetup* SetupOf(TournamentRank rank)
{
    return TournamentSetup::Instance()->GetRankSetup(rank);
}

} // namespace

std::string DisplayName(TournamentRank rank)
{
    const auto* setup = SetupOf(rank);
    return setup ? L::Get(setup->displayName) : std::string();
}

void ApplyFontStyle(ui::UILabel& label, TournamentRank rank)
{
    const auto* setup = SetupOf(rank);
    if (!setup || setup->fontStyle.empty())
        return;
    // A style that fails to load leaves the label untouched.
    if (const auto style = Resources::Load<ui::UIFontStyle>(setup->fontStyle))
        label.SetFontStyle(style);
}

std::string TicketIcon(TournamentRank rank)
{
    const auto* setup = SetupOf(rank);
    if (!setup || setup->ticketItem.value.empty())
        return {};
    // The icon belongs to the inventory item, so it takes a second lookup, and an item without
    // metadata gives an empty name.
    const auto metaData = player_state::InventoryManager::Instance()->GetMetaData(setup->ticketItem);
    return metaData ? metaData->iconSpriteName : std::string();
}

std::string IconSprite(TournamentRank rank)
{
    const auto* setup = SetupOf(rank);
    return setup ? setup->iconSpriteName : std::string();
}

std::string BigIcon(TournamentRank rank)
{
    const auto* setup = SetupOf(rank);
    return setup ? setup->bigIconResourcePath : std::string();
}

} // namespace fizzmere::events::RankLook
