#pragma once

#include "events/level_dash/LevelDashConfig.h"
#include "popups/rewards/PrizeClaimView.h"

namespace fizzmere::ui {
class UIResourceQuad;
}

namespace fizzmere::popups {

/// The prize of a level dash that has ended; the dash has paid it before. Its parameter is the LevelDashConfig::Reward.
class LevelDashRewardView : public PrizeClaimView
{
public:
    /// "StarTournament/StarTrophys_Gold", "_Silver" and "_Bronze" for ranks 1 to 3, the bare prefix beyond.
    static std::string TrophyPath(int rank);

    static void Describe(TypeBuilder<LevelDashRewardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;

    Weak<ui::UIResourceQuad> cupSprite;
};

} // namespace fizzmere::popups
