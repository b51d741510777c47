#pragma once

#include "popups/rewards/PresentRewardView.h"

namespace fizzmere::meta {

/// The heist's loot, in a rumbling present.
class OneLifeChallengeRewardView : public popups::PresentRewardView
{
public:
    static void Describe(TypeBuilder<OneLifeChallengeRewardView>& type);

private:
    std::vector<player_state::ItemAmount> Rewards() const override;
};

} // namespace fizzmere::meta
