/*
 * Drives the map's side button for a running hot streak: its visibility, tier art, countdown and
 * the tap that opens the progress popup. Each method looks the manager up anew and tolerates its
 * absence, so no streak state is kept in the button. The derived button runs the base Setup first,
 * then picks one of two skeletons by the streak's kind and plays the filling that matches the
 * wins.
 */
#include "liveops/hot_streak/HotStreakMapButton.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/FiberCtrl.h"
#include "liveops/hot_streak/HotStreakManager.h"
#include "ui/text/UILabel.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::liveops::hot_streak {

void HotStreakMapButton::Describe(TypeBuilder<HotStreakMapButton>& type)
{
    type.Name("HotStreakMapButton")
        .Base<map::SideMapButton>()
        .Field("timerLabel", &HotStreakMapButton::timerLabel)
        .Field("tierPivots", &HotStreakMapButton::tierPivots)
        .Field("size", &HotStreakMapButton::size);
}

bool HotStreakMapButton::VisibilityChecker(const Ref<Object>&) const
{
    const auto streak = HotStreakManager::Find();
    return streak && streak->IsHotStreakActive();
}

void HotStreakMapButton::Setup()
{
    Clicked.Subscribe(this, &HotStreakMapButton::ShowProgress);
    const auto streak = HotStreakManager::Find();
    // An index of -1, for no streak or one below its first tier, is raised to 0 so that the first
    // pivot shows. With fewer pivots than tiers, a higher index leaves them all off.
    const int current = std::max(streak ? streak->CurrentTierIndex() : -1, 0);
    for (std::size_t i = 0; i < tierPivots.size(); ++i)
        if (tierPivots[i])
            tierPivots[i]->SetActive(static_cast<int>(i) == current);
}

void HotStreakMapButton::UpdateOncePerSecond()
{
    const auto streak = HotStreakManager::Find();
    if (timerLabel && streak && streak->IsHotStreakActive())
        timerLabel->SetText(streak->GetTimeRemainingForHotStreakAsString());
}

void HotStreakMapButton::ShowProgress() const
{
    const auto streak = HotStreakManager::Find();
    // Checked again at the tap, because the streak may have ended since the button appeared.
    if (streak && streak->IsHotStreakActive())
        FiberCtrl::Pool().Run(streak->ShowProgressViewAndWait());
}

void FZMHotStreakMapButton::Describe(TypeBuilder<FZMHotStreakMapButton>& type)
{
    type.Name("FZMHotStreakMapButton")
        .Base<HotStreakMapButton>()
        .Field("boostersSpineAnimation", &FZMHotStreakMapButton::boostersSpineAnimation)
        .Field("extraMovesSpineAnimation", &FZMHotStreakMapButton::extraMovesSpineAnimation);
}

void FZMHotStreakMapButton::Setup()
{
    HotStreakMapButton::Setup();
    const auto streak = HotStreakManager::Find();
    if (!streak)
        return;
    // Wins beyond the last tier keep the fullest jug: 7 wins with a last tier at 5 give 5.
    const int filling = std::min(streak->Progress(), streak->MaxWins());
    // Both skeletons go off first, so an unset or unknown kind leaves neither showing.
    if (boostersSpineAnimation)
        boostersSpineAnimation->Owner()->SetActive(false);
    if (extraMovesSpineAnimation)
        extraMovesSpineAnimation->Owner()->SetActive(false);
    const std::optional<std::string> type = streak->GetHotStreakType();
    Weak<SkeletonPlayer> shown;
    if (type == std::optional<std::string>(HotStreakType::ExtraMoves))
        shown = extraMovesSpineAnimation;
    else if (type == std::optional<std::string>(HotStreakType::Boosters))
        shown = boostersSpineAnimation;
    if (!shown)
        return;
    shown->Owner()->SetActive(true);
    const std::string name = fmt::format("{}{}", JugFillingString, filling);
    // At 0 wins, or when the skeleton has no animation of that name, it is shown without a new
    // animation being set.
    if (filling >= 1 && shown->IsValid() && shown->Data()->FindAnimation(name))
    {
        shown->loop = false;
        shown->SetAnimationName(name);
    }
}

} // namespace fizzmere::liveops::hot_streak
