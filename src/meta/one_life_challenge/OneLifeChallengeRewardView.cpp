/*
 * Feeds the reward screen with the items from the challenge's configuration, looked up through the
 * feature manager whenever Rewards is called.
 */
#include "meta/one_life_challenge/OneLifeChallengeRewardView.h"

#include "engine/skeleton/SkeletonPlayer.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "popups/rewards/RewardGrid.h"

namespace fizzmere::meta {

void OneLifeChallengeRewardView::Describe(TypeBuilder<OneLifeChallengeRewardView>& type)
{
    type.Name("OneLifeChallengeRewardView").Base<UIView>();
    DescribeFields(type);
}

std::vector<player_state::ItemAmount> OneLifeChallengeRewardView::Rewards() const
{
    const auto manager = liveops::FeatureManager::GetFeatureHandler<events::OneLifeChallengeManager>();
    // Without a manager the list is empty, so the caller needs no null check.
    return manager ? manager->Config().rewards : std::vector<player_state::ItemAmount>{};
}

} // namespace fizzmere::meta
