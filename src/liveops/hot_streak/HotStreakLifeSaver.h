#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"
#include "runtime/assets/SingletonAsset.h"

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::liveops::hot_streak {

/// The panel of a streak's reserve of moves in a level: "+N", with a shimmer over it.
class HotStreakLifeSaverMovesPanel : public Component
{
public:
    /// Shows the panel with "+" and the moves.
    void Init(int lifeSaverMoves);
    void SetShimmerAlpha(float alpha);

    static void Describe(TypeBuilder<HotStreakLifeSaverMovesPanel>& type);

private:
    Weak<ui::UILabel> movesLabel;
    Weak<ui::UISprite> shimmer;
};

/// How the reserve's panel moves in a level.
class HotStreakDatabase : public runtime::SingletonAsset<HotStreakDatabase>
{
public:
    static void Describe(TypeBuilder<HotStreakDatabase>& type);

    AnimationCurve hotStreakLifeSaverEnterScaleCurve;
    AnimationCurve hotStreakLifeSaverScaleCurve;
    AnimationCurve hotStreakLifeSaverMoveCurve;
    AnimationCurve hotStreakLifeSaverFadeShimmerCurve;
    /// The sideways bulge of the panel's flights, as a share of their length.
    float hotStreakLifeSaverMovementTangentValuePortrait = 0;
    float hotStreakLifeSaverMovementTangentValueLandscape = 0;
};

} // namespace fizzmere::liveops::hot_streak
