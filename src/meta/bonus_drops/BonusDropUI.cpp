/*
 * Redraws the prize, the count label and the progress bar from the bonus drop manager; nothing
 * here listens for changes, so UpdateUI must be called again once the count has moved.
 */
#include "meta/bonus_drops/BonusDropUI.h"

#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/bonus_drops/BonusDropManager.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/modifiers/UIFillModifier.h"

namespace fizzmere::meta {

void BonusDropUI::Describe(TypeBuilder<BonusDropUI>& type)
{
    type.Name("BonusDropUI")
        .Base<Component>()
        .Field("rewardGrid", &BonusDropUI::rewardGrid)
        .Field("progressLabel", &BonusDropUI::progressLabel)
        .Field("progressBar", &BonusDropUI::progressBar);
}

void BonusDropUI::UpdateUI()
{
    const auto drops = foundation::ManagerRepository::Get<BonusDropManager>();
    // Without a reward the grid keeps its earlier content, while the label and the bar are still
    // updated.
    if (const auto reward = drops->GetReward(); reward && rewardGrid)
    {
        rewardGrid->Reset();
        rewardGrid->Initialize({*reward}, true);
    }
    progressLabel->SetText(Format("{0}/{1}", drops->DropsCollected(), drops->DropsRequiredForPrize()));
    progressBar->SetFillAmount(drops->NormalizedPrizeProgress());
}

} // namespace fizzmere::meta
