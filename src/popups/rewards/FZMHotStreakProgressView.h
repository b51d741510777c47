#pragma once

#include "liveops/hot_streak/HotStreakProgressView.h"

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::ui {
class UIInstantiator;
}

namespace fizzmere::popups {

/// The game's look of the streak's progress: a coffee pot that fills with the wins, the tiers' boosters in reward grids
/// or, for a streak of extra moves, each tier's "+N".
class FZMHotStreakProgressView : public liveops::hot_streak::HotStreakProgressView
{
public:
    static constexpr std::string_view JugFillingString = "Jug_Filling_";

    static void Describe(TypeBuilder<FZMHotStreakProgressView>& type);

protected:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    Routine UpdateTimer() override;
    Routine PlayCurrentTierAnimation() override;

private:
    void SpawnRewards(bool extraMoves) const;

    Weak<SkeletonPlayer> spineAnimation;
    Weak<SkeletonPlayer> smokeAnimation;
    Weak<SceneObject> normalPresentView;
    Weak<SceneObject> movesPresentView;
    Weak<SkeletonPlayer> movesSpineAnimation;
    std::vector<Weak<SceneObject>> movesRewardsGrids;
    Weak<ui::UIInstantiator> dialogInstantiator;
};

} // namespace fizzmere::popups
