/*
 * Supplies the base reward view with the hunt's rewards and chooses where the game goes after
 * delivery. The rewards come from the same configuration list that the info view shows.
 */
#include "events/treasure_hunt/TreasureHuntRewardView.h"

#include "engine/skeleton/SkeletonPlayer.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "map/MainMapView.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::events {

void TreasureHuntRewardView::Describe(TypeBuilder<TreasureHuntRewardView>& type)
{
    type.Name("TreasureHuntRewardView").Base<UIView>();
    DescribeFields(type);
}

std::vector<player_state::ItemAmount> TreasureHuntRewardView::Rewards() const
{
    const auto manager = liveops::FeatureManager::GetFeatureHandler<TreasureHuntManager>();
    // Without a registered manager there is nothing to hand out, and the list is empty.
    return manager ? manager->Config().rewards : std::vector<player_state::ItemAmount>{};
}

void TreasureHuntRewardView::Delivered()
{
    ui::UIViewManager::Instance()->FadeAndSwitchView<map::MainMapView>();
}

} // namespace fizzmere::events
