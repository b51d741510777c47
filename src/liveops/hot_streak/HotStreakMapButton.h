#pragma once

#include "map/side_buttons/SideMapButton.h"

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::liveops::hot_streak {

/// The running streak's button on the map's left: its time left and the tier reached. A tap shows its progress.
class HotStreakMapButton : public map::SideMapButton
{
public:
    AreaSide Side() const override { return AreaSide::Left; }
    bool VisibilityChecker(const Ref<Object>& data) const override;
    Vector2 Size() const override { return size; }

    static void Describe(TypeBuilder<HotStreakMapButton>& type);

protected:
    void Setup() override;
    void UpdateOncePerSecond() override;

private:
    void ShowProgress() const;

    Weak<ui::UILabel> timerLabel;
    /// One per tier, in tier order; the template may have fewer than the backend's tiers.
    std::vector<Weak<SceneObject>> tierPivots;
    Vector2 size;
};

/// The game's streak button: the coffee pot of the streak's kind, filled to the wins so far.
class FZMHotStreakMapButton : public HotStreakMapButton
{
public:
    static constexpr std::string_view JugFillingString = "Jug_Filling_";

    static void Describe(TypeBuilder<FZMHotStreakMapButton>& type);

protected:
    void Setup() override;

private:
    Weak<SkeletonPlayer> boostersSpineAnimation;
    Weak<SkeletonPlayer> extraMovesSpineAnimation;
};

} // namespace fizzmere::liveops::hot_streak
