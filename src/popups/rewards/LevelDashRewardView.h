#pragma once

#include "events/level_dash/LevelDashConfig.h"
#include "ui/views/UIView.h"

namespace fizzmere::ui {
class UIInstantiator;
class UILabel;
class UIResourceQuad;
} // namespace fizzmere::ui

namespace fizzmere::popups {

class ButtonWithTitle;
class RewardGrid;

/// The prize of a level dash that has ended; the dash has paid it before. Its parameter is the LevelDashConfig::Reward.
/// The claim flies the prize into its displays and closes with 0.
class LevelDashRewardView : public ui::UIView
{
public:
    /// "StarTournament/StarTrophys_Gold", "_Silver" and "_Bronze" for ranks 1 to 3, the bare prefix beyond.
    static std::string TrophyPath(int rank);

    Weak<ButtonWithTitle> ClaimButtonEnabled() const;

    static void Describe(TypeBuilder<LevelDashRewardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ClaimClicked();
    Routine AnimateClaimSuccess();

    Weak<ui::UIResourceQuad> cupSprite;
    Weak<ui::UILabel> descriptionLabel;
    Weak<RewardGrid> rewardGrid;
    Weak<ui::UIInstantiator> claimButton;
    events::LevelDashConfig::Reward reward;
    std::vector<player_state::ItemAmount> items;
};

} // namespace fizzmere::popups
