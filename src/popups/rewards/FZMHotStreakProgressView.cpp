/*
 * Shows how far the running hot streak has come, in one of two layouts: boosters in reward grids,
 * or a "+N" label per tier for extra moves. ViewLoad picks the layout, caps the wins, plays the
 * matching jug animation and lets SpawnRewards fill the tiers. UpdateTimer and
 * PlayCurrentTierAnimation are routines that ask for the manager themselves, since there may be no
 * streak. SpawnRewards makes no such check and relies on ViewLoad's.
 */
#include "popups/rewards/FZMHotStreakProgressView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/rewards/RewardItem.h"
#include "popups/widgets/DialogFrame.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::popups {

namespace {

using liveops::hot_streak::HotStreakManager;
namespace HotStreakType = liveops::hot_streak::HotStreakType;

// The type is compared as an optional, so a streak without a type does not count as extra moves.
bool IsExtraMoves(const HotStreakManager& manager)
{
    return manager.GetHotStreakType() == std::optional<std::string>(HotStreakType::ExtraMoves);
}

/// The tiers that both the streak and the template have: the backend may send more or fewer than it shows.
std::size_t SharedTierCount(const HotStreakManager& manager, std::size_t displays)
{
    // 5 tiers against 3 displays give 3, so the indices 0 to 2 are valid in both lists.
    return std::min(manager.GetTiers().size(), displays);
}

// A filling of 3 asks for "Jug_Filling_3". If the jug is missing or its skeleton has no such
// animation, nothing changes.
void PlayJug(const Weak<SkeletonPlayer>& jug, int filling)
{
    if (!jug || !jug->IsValid())
        return;
    const std::string name = fmt::format("{}{}", FZMHotStreakProgressView::JugFillingString, filling);
    if (!jug->Data()->FindAnimation(name))
        return;
    jug->loop = false;
    jug->SetAnimationName(name);
}

} // namespace

void FZMHotStreakProgressView::Describe(TypeBuilder<FZMHotStreakProgressView>& type)
{
    type.Name("FZMHotStreakProgressView")
        .Base<liveops::hot_streak::HotStreakProgressView>()
        .Field("spineAnimation", &FZMHotStreakProgressView::spineAnimation)
        .Field("smokeAnimation", &FZMHotStreakProgressView::smokeAnimation)
        .Field("normalPresentView", &FZMHotStreakProgressView::normalPresentView)
        .Field("movesPresentView", &FZMHotStreakProgressView::movesPresentView)
        .Field("movesSpineAnimation", &FZMHotStreakProgressView::movesSpineAnimation)
        .Field("movesRewardsGrids", &FZMHotStreakProgressView::movesRewardsGrids)
        .Field("dialogInstantiator", &FZMHotStreakProgressView::dialogInstantiator);
}

void FZMHotStreakProgressView::ViewLoad(const ui::ViewParameters& parameters)
{
    HotStreakProgressView::ViewLoad(parameters);
    // Without a running streak it shows the boosters' layout, empty.
    const Ref<HotStreakManager> manager = Manager();
    const int maxWins = manager ? manager->MaxWins() : 0;
    // Progress may exceed the maximum: 7 wins of 5 fill the jug as 5 do. Without a manager both
    // numbers are 0.
    const int filling = manager ? std::min(manager->Progress(), maxWins) : 0;
    const bool extraMoves = manager && IsExtraMoves(*manager);

    // Both layouts go off first, so that just the chosen one is on, whatever the template or an
    // earlier showing left active.
    normalPresentView->SetActive(false);
    movesPresentView->SetActive(false);
    const Weak<DialogFrame> frame = dialogInstantiator ? dialogInstantiator->GetInstance<DialogFrame>() : nullptr;
    if (frame)
    {
        frame->SetTitleOffset(extraMoves ? 15.0f : 0.0f);
        // The dialog is made while the view loads, so its close button would call the dialog itself.
        frame->SetCloseReceiver(Owner(), "Dismiss");
    }
    description->SetText(extraMoves ? L::Get("Complete levels without losing any lives and earn extra moves!")
                                    : L::Get("Complete levels without losing any lives and earn an extra boost!"));
    (extraMoves ? movesPresentView : normalPresentView)->SetActive(true);

    // A streak of some third type gets the boosters' layout, but its smoke stays as it was.
    // Without a streak the filling is 0, which turns the smoke off.
    const bool boosters =
        !manager || manager->GetHotStreakType() == std::optional<std::string>(HotStreakType::Boosters);
    if (boosters && smokeAnimation)
        smokeAnimation->Owner()->SetActive(filling >= 1 && filling <= maxWins);
    // There is no jug animation for 0 wins; the jug then keeps its present look.
    if (filling >= 1)
        PlayJug(extraMoves ? movesSpineAnimation : spineAnimation, filling);
    if (manager)
        SpawnRewards(extraMoves);
}

// Needs a running streak: the manager is used without a null check.
void FZMHotStreakProgressView::SpawnRewards(bool extraMoves) const
{
    const Ref<HotStreakManager> manager = Manager();
    const std::vector<liveops::hot_streak::HotStreakTier> tiers = manager->GetTiers();
    if (extraMoves)
    {
        // The labels are searched among inactive objects too, so a hidden tier still gets its
        // text.
        for (std::size_t i = 0; i < SharedTierCount(*manager, movesRewardsGrids.size()); ++i)
            if (movesRewardsGrids[i])
                if (const auto label = movesRewardsGrids[i]->GetComponentInChildren<ui::UILabel>(Inactive::Include))
                    label->SetText(fmt::format("+{}", tiers[i].lifeSaverExtraMoves));
        return;
    }
    for (std::size_t i = 0; i < SharedTierCount(*manager, rewardGrids.size()); ++i)
        if (rewardGrids[i])
            if (const auto grid = rewardGrids[i]->GetComponent<RewardGrid>())
            {
                // Initialize appends to the grid's slots, so without the Reset a second load would
                // show each booster twice. The false keeps the columns set in the template.
                grid->Reset();
                grid->Initialize(manager->GetBonusForTier(static_cast<int>(i)), false);
            }
}

// Never ends by itself, so whoever runs it has to stop it. The manager is fetched anew in each
// round; while there is none, the label keeps its last text.
Routine FZMHotStreakProgressView::UpdateTimer()
{
    while (true)
    {
        if (const Ref<HotStreakManager> manager = Manager())
        {
            const std::string left = manager->GetTimeRemainingForHotStreakAsString();
            // In the last second and after it, the manager's text stands alone, without "Expires
            // in".
            timerLabel->SetText(manager->SecondsLeft() < 1 ? left : L::Get("Expires in") + " " + left);
        }
        co_yield FiberHelper::Wait(1);
    }
}

// Pops up the rewards of the current tier by scaling them from 0 to 1. The booster items exist
// only once SpawnRewards has filled the grids, so this must run after ViewLoad.
Routine FZMHotStreakProgressView::PlayCurrentTierAnimation()
{
    const Ref<HotStreakManager> manager = Manager();
    if (!manager)
        co_return;
    const bool extraMoves = IsExtraMoves(*manager);
    const std::vector<Weak<SceneObject>>& displays = extraMoves ? movesRewardsGrids : rewardGrids;
    const int index = manager->CurrentTierIndex();
    // The index is tested for being negative before the cast to an unsigned type. One past the
    // shared tiers has no display, and nothing plays.
    if (index < 0 || static_cast<std::size_t>(index) >= SharedTierCount(*manager, displays.size()))
        co_return;
    const Weak<SceneObject>& entry = displays[static_cast<std::size_t>(index)];
    if (!entry)
        co_return;

    std::vector<Routine> pops;
    if (extraMoves)
    {
        // Only the first child grows here, while a booster tier pops each of its reward items.
        const auto children = entry->Children();
        if (!children.empty())
            pops.push_back(FiberAnimation::ScaleTransform(children.front(), Vector3(0), Vector3(1), curve, 1));
    }
    else
    {
        for (const Weak<RewardItem>& item : entry->GetComponentsInChildren<RewardItem>())
            pops.push_back(FiberAnimation::ScaleTransform(item->Owner(), Vector3(0), Vector3(1), curve, 1));
    }
    // All pops run at the same time, and the routine ends after them.
    co_yield FiberHelper::RunParallel(std::move(pops));
}

} // namespace fizzmere::popups
