/*
 * Fills the streak's progress popup from the manager and runs two fibers for it, one for the
 * countdown and one for the pop of the current tier. Loading creates the fibers and starts the
 * countdown; appearing starts the pop, and disappearing stops both. The later steps use the fibers
 * without a check, so loading has to come first.
 */
#include "liveops/hot_streak/HotStreakProgressView.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/modifiers/UIFillModifier.h"

namespace fizzmere::liveops::hot_streak {

void HotStreakProgressView::Describe(TypeBuilder<HotStreakProgressView>& type)
{
    type.Name("HotStreakProgressView")
        .Base<UIView>()
        .Field("timerLabel", &HotStreakProgressView::timerLabel)
        .Field("description", &HotStreakProgressView::description)
        .Field("tierPivots", &HotStreakProgressView::tierPivots)
        .Field("rewardGrids", &HotStreakProgressView::rewardGrids)
        .Field("progressBar", &HotStreakProgressView::progressBar)
        .Field("curve", &HotStreakProgressView::curve)
        .Method("Dismiss", &HotStreakProgressView::Dismiss);
}

// With tiers at 2, 5 and 10 wins, 3 wins and tier index 0, one tier of three gives 1/3, and one
// win of the three towards the next adds 1/9, so the bar shows 4/9. Index -1 means no tier yet and
// counts from 0 wins.
float HotStreakProgressView::ProgressFraction(const std::vector<HotStreakTier>& tiers, int progress,
                                              int currentTierIndex)
{
    const auto count = static_cast<float>(tiers.size());
    if (tiers.empty())
        return 0;
    const float reached = static_cast<float>(currentTierIndex + 1) / count;
    // At the last tier there is no next one, so this returns before the lookup below would run
    // past the end.
    if (reached >= 1)
        return reached;
    const int from = currentTierIndex >= 0 ? tiers[static_cast<std::size_t>(currentTierIndex)].requiredWins : 0;
    const int to = tiers[static_cast<std::size_t>(currentTierIndex + 1)].requiredWins;
    // Guards the division below against two tiers that ask for the same number of wins.
    if (to <= from)
        return reached;
    return reached + static_cast<float>(progress - from) / static_cast<float>(to - from) / count;
}

Ref<HotStreakManager> HotStreakProgressView::Manager() const
{
    return HotStreakManager::Find();
}

void HotStreakProgressView::ViewLoad(const ui::ViewParameters&)
{
    // A view that loads again keeps its fibers.
    if (!updateFiber)
        updateFiber = New<Fiber>();
    if (!animationFiber)
        animationFiber = New<Fiber>();
    updateFiber->Start(UpdateTimer());
    const Ref<HotStreakManager> manager = Manager();
    SetProgress(manager ? ProgressFraction(manager->GetTiers(), manager->Progress(), manager->CurrentTierIndex()) : 0);
    if (description)
        description->SetText(L::Get("Beat levels without losing and get a boost!"));
}

void HotStreakProgressView::ViewDidAppear()
{
    animationFiber->Start(PlayCurrentTierAnimation());
}

void HotStreakProgressView::ViewDidDisappear()
{
    // The countdown loops without an end of its own, so it runs until it is terminated here.
    updateFiber->Terminate();
    animationFiber->Terminate();
}

void HotStreakProgressView::SetProgress(float progress)
{
    if (progressBar)
        progressBar->SetFillAmount(progress);
}

Routine HotStreakProgressView::UpdateTimer()
{
    while (true)
    {
        // The manager is looked up on every pass, so the label keeps its last text once no streak
        // runs, and the loop goes on.
        if (const Ref<HotStreakManager> manager = Manager(); manager && timerLabel)
            timerLabel->SetText(manager->GetTimeRemainingForHotStreakAsString());
        co_yield FiberHelper::Wait(1);
    }
}

Routine HotStreakProgressView::PlayCurrentTierAnimation()
{
    const Ref<HotStreakManager> manager = Manager();
    const int index = manager ? manager->CurrentTierIndex() : -1;
    // The backend's tiers may outnumber the markers of the template.
    if (index < 0 || index >= static_cast<int>(tierPivots.size()) || !tierPivots[static_cast<std::size_t>(index)])
        co_return;
    co_yield FiberAnimation::ScaleTransform(tierPivots[static_cast<std::size_t>(index)], Vector3(0), Vector3(1), curve,
                                            1);
}

} // namespace fizzmere::liveops::hot_streak
