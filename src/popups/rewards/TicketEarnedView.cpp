/*
 * Tells the player which level unlocks the tournaments of the ticket just shown. ViewLoad takes
 * the rank from the parameter and uses its name for both the sprite and the text, with the level
 * read from the tournament configuration.
 */
#include "popups/rewards/TicketEarnedView.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "events/tournament/TournamentConfig.h"
#include "foundation/boot/ManagerRepository.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

using events::TournamentRank;

int TicketEarnedView::UnlockLevel(TournamentRank rank)
{
    const auto config =
        foundation::ManagerRepository::Get<runtime::IConfigurationManager>()->GetConfig<events::TournamentConfig>();
    // Ranks other than Silver and Gold, None among them, share the general tournament level.
    switch (rank)
    {
    case TournamentRank::Silver: return config->levelNrRequiredForSilverTournament;
    case TournamentRank::Gold: return config->levelNrRequiredForGoldTournament;
    default: return config->levelNrRequiredForTournament;
    }
}

void TicketEarnedView::ViewLoad(const ui::ViewParameters&)
{
    // The Any is kept in a local because rank points into it and is read until the end of this
    // method.
    const Any parameter = Parameter(0);
    const auto* rank = parameter.TryGet<TournamentRank>();
    if (!rank)
        return;
    const std::string name(events::RankName(*rank));
    // The name is appended directly: "Silver" selects the sprite "TicketSilver", so atlas names
    // must follow that pattern.
    ticket->SetSpriteName("Ticket" + name);
    description->SetText(Format(L::Get("Unlock level {0} to compete in {1} tournaments and win amazing prizes!"),
                                UnlockLevel(*rank), name));
}

void TicketEarnedView::Describe(TypeBuilder<TicketEarnedView>& type)
{
    type.Name("TicketEarnedView")
        .Base<UIView>()
        .Field("description", &TicketEarnedView::description)
        .Field("ticket", &TicketEarnedView::ticket)
        .Method("DismissClicked", &TicketEarnedView::DismissClicked);
}

} // namespace fizzmere::popups
