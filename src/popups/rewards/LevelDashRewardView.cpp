/*
 * Fills the prize view for a finished level dash: the rank chooses the trophy texture and the
 * text, and PrizeClaimView shows the items and runs the claim. Pay is not overridden, so claiming
 * adds nothing to the inventory.
 */
#include "popups/rewards/LevelDashRewardView.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "ui/widgets/quads/UIResourceQuad.h"

namespace fizzmere::popups {

std::string LevelDashRewardView::TrophyPath(int rank)
{
    const std::string_view suffix = rank == 1 ? "Gold" : rank == 2 ? "Silver" : rank == 3 ? "Bronze" : "";
    return "StarTournament/StarTrophys_" + std::string(suffix);
}

void LevelDashRewardView::ViewLoad(const ui::ViewParameters&)
{
    // The caller must pass the Reward as the first parameter.
    const auto reward = Parameter(0).Get<events::LevelDashConfig::Reward>();
    cupSprite->SetTextureResource(TrophyPath(reward.rank));
    ShowPrize(Format(L::Get("You achieved rank {0} in the Level Dash!"), reward.rank), reward.items);
}

void LevelDashRewardView::Describe(TypeBuilder<LevelDashRewardView>& type)
{
    type.Name("LevelDashRewardView").Base<PrizeClaimView>().Field("cupSprite", &LevelDashRewardView::cupSprite);
}

} // namespace fizzmere::popups
