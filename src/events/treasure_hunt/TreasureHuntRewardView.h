#pragma once

#include "popups/rewards/PresentRewardView.h"

namespace fizzmere::events {

/// The hunt's chest: once it has handed out its contents, the game returns to the main map.
class TreasureHuntRewardView : public popups::PresentRewardView
{
public:
    static void Describe(TypeBuilder<TreasureHuntRewardView>& type);

private:
    std::vector<player_state::ItemAmount> Rewards() const override;
    void Delivered() override;
};

} // namespace fizzmere::events
