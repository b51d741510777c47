/*
 * Drives one present on the map from its rewardIndex and the rush manager, which is looked up
 * again on each use. Update writes the countdown to the label, and ShowInfo opens the info view or
 * runs the claim. Without a manager the label is emptied and a tap does nothing.
 */
#include "events/level_rush/LevelRushPresent.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "events/level_rush/LevelRushManager.h"
#include "foundation/fibers/FiberCtrl.h"
#include "liveops/features/FeatureManager.h"
#include "ui/text/UILabel.h"

namespace fizzmere::events {

void LevelRushPresent::Describe(TypeBuilder<LevelRushPresent>& type)
{
    type.Name("LevelRushPresent")
        .Base<Component>()
        .Field("rewardIndex", &LevelRushPresent::rewardIndex)
        .Field("skeletonAnimation", &LevelRushPresent::skeletonAnimation)
        .Field("timerLabel", &LevelRushPresent::timerLabel)
        .Method("ShowInfo", &LevelRushPresent::ShowInfo);
}

std::string LevelRushPresent::SkinNameForRewardIndex(int rewardIndex)
{
    return rewardIndex == 2 ? "Gold" : rewardIndex == 1 ? "Silver" : "Regular";
}

Ref<LevelRushManager> LevelRushPresent::Manager()
{
    return liveops::FeatureManager::GetFeatureHandler<LevelRushManager>();
}

void LevelRushPresent::ShowInfo()
{
    const auto manager = Manager();
    if (!manager)
        return;
    // With the reward on level 15, a farthest unlocked level of 14 shows the info and 15 claims.
    // The claim takes rewards in configured order, so it may begin with an earlier one.
    if (manager->FarthestUnlockedLevelIndex() < manager->GetLevelIndexFromRewardIndex(rewardIndex))
        manager->Provider()->ShowPresentInfoView(rewardIndex);
    else
        FiberCtrl::Pool().Run(manager->TryClaimReward());
}

std::string LevelRushPresent::TimerText() const
{
    const auto manager = Manager();
    if (!manager)
        return {};
    // This is -1 without an active rush, which leads to the closing texts below.
    const int seconds = manager->SecondsLeft();
    if (seconds > 0)
        return L::FormatSecondsAsColumnSeparated(seconds, "", false);
    return manager->GetLevelIndexFromRewardIndex(rewardIndex) == manager->FarthestUnlockedLevelIndex() + 1
               ? L::Get("Last chance!")
               : L::Get("Ended");
}

void LevelRushPresent::Update()
{
    if (timerLabel)
        timerLabel->SetText(TimerText());
}

} // namespace fizzmere::events
