/*
 * Fills one row of a prize table with its positions and rewards, and works out where on the row an
 * avatar stands.
 */
#include "events/tournament/views/TournamentRewardItem.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/sprites/UISprite.h"

#include <fmt/format.h>

namespace fizzmere::events {

std::string TournamentRewardItem::PositionsText(const TournamentPrizeConfig& prize)
{
    // A band of one position gives a single number: 2 to 2 reads "2", while 2 to 3 reads "2-3".
    return prize.rankFrom == prize.rankTo ? std::to_string(prize.rankTo)
                                          : fmt::format("{}-{}", prize.rankFrom, prize.rankTo);
}

void TournamentRewardItem::Init(const TournamentPrizeConfig& prize)
{
    positionNumber->SetText(PositionsText(prize));
    // Reset comes first, so a row that is filled again does not keep its former rewards.
    rewardGrid->Reset();
    rewardGrid->Initialize(prize.rewards, false);
}

Vector3 TournamentRewardItem::AvatarPosition() const
{
    // The width is measured at each call, so the result follows a resized row. With a width of 200
    // the local point is (-100, 0, 0), taking the owner's origin as the middle; the final 1 makes
    // the matrix apply its translation too.
    const float width = ui::GetElementSize(*Owner()).x;
    return Vector3(Owner()->LocalToWorld() * Vector4(-0.5f * width, 0, 0, 1));
}

void TournamentRewardItem::Describe(TypeBuilder<TournamentRewardItem>& type)
{
    type.Name("TournamentRewardItem")
        .Base<Component>()
        .Field("positionNumber", &TournamentRewardItem::positionNumber)
        .Field("rewardGrid", &TournamentRewardItem::rewardGrid)
        .Field("rewardTemplate", &TournamentRewardItem::rewardTemplate);
}

void TournamentReward::Describe(TypeBuilder<TournamentReward>& type)
{
    type.Name("TournamentReward")
        .Base<Component>()
        .Field("amount", &TournamentReward::amount)
        .Field("icon", &TournamentReward::icon);
}

} // namespace fizzmere::events
