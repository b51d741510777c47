#include "popups/rewards/LevelDashRewardView.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/widgets/Buttons.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/quads/UIResourceQuad.h"

namespace fizzmere::popups {

std::string LevelDashRewardView::TrophyPath(int rank)
{
    const std::string_view suffix = rank == 1 ? "Gold" : rank == 2 ? "Silver" : rank == 3 ? "Bronze" : "";
    return "StarTournament/StarTrophys_" + std::string(suffix);
}

Weak<ButtonWithTitle> LevelDashRewardView::ClaimButtonEnabled() const
{
    return claimButton ? claimButton->GetInstance<ButtonWithTitle>() : nullptr;
}

void LevelDashRewardView::ViewLoad(const ui::ViewParameters&)
{
    if (claimButton)
        AimPlacedButton(*claimButton, Owner(), "ClaimClicked");
    reward = Parameter(0).Get<events::LevelDashConfig::Reward>();
    descriptionLabel->SetText(Format(L::Get("You achieved rank {0} in the Level Dash!"), reward.rank));
    items = reward.items;
    cupSprite->SetTextureResource(TrophyPath(reward.rank));
    // A pooled view comes back with the button that its last claim disabled.
    if (const auto button = ClaimButtonEnabled())
        button->SetDisabled(false);
    rewardGrid->Reset();
    rewardGrid->Initialize(items, true);
}

void LevelDashRewardView::ClaimClicked()
{
    FiberCtrl::Pool().Run(AnimateClaimSuccess());
}

Routine LevelDashRewardView::AnimateClaimSuccess()
{
    // A second tap before the first claim's step finds the button disabled.
    const auto button = ClaimButtonEnabled();
    if (button && button->Disabled())
        co_return;
    if (button)
        button->SetDisabled(true);
    co_yield rewardGrid->Animate(false, true);
    Close(0);
}

void LevelDashRewardView::Describe(TypeBuilder<LevelDashRewardView>& type)
{
    type.Name("LevelDashRewardView")
        .Base<UIView>()
        .Field("cupSprite", &LevelDashRewardView::cupSprite)
        .Field("descriptionLabel", &LevelDashRewardView::descriptionLabel)
        .Field("rewardGrid", &LevelDashRewardView::rewardGrid)
        .Field("claimButton", &LevelDashRewardView::claimButton)
        .Method("ClaimClicked", &LevelDashRewardView::ClaimClicked);
}

} // namespace fizzmere::popups
