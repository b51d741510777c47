/*
 * Binds the serialized fields of the reserve's panel and of its animation settings, and fills the
 * panel. Init switches the panel on and writes its label, while SetShimmerAlpha changes just the
 * opacity of the overlay. The curves and tangent values are only bound here; no code beside them
 * plays an animation.
 */
#include "liveops/hot_streak/HotStreakLifeSaver.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

#include <fmt/format.h>

namespace fizzmere::liveops::hot_streak {

void HotStreakLifeSaverMovesPanel::Describe(TypeBuilder<HotStreakLifeSaverMovesPanel>& type)
{
    type.Name("HotStreakLifeSaverMovesPanel")
        .Base<Component>()
        .Field("movesLabel", &HotStreakLifeSaverMovesPanel::movesLabel)
        .Field("shimmer", &HotStreakLifeSaverMovesPanel::shimmer);
}

void HotStreakLifeSaverMovesPanel::Init(int lifeSaverMoves)
{
    Owner()->SetActive(true);
    // A reserve of 3 reads "+3". The sign is fixed text and the number is not checked, so 0 would
    // read "+0".
    movesLabel->SetText(fmt::format("+{}", lifeSaverMoves));
}

void HotStreakLifeSaverMovesPanel::SetShimmerAlpha(float alpha)
{
    // The shimmer is optional: a panel without one ignores the fade.
    if (shimmer)
        shimmer->SetAlpha(alpha);
}

void HotStreakDatabase::Describe(TypeBuilder<HotStreakDatabase>& type)
{
    type.Name("HotStreakDatabase")
        .Attributes(runtime::SingletonAssetPath{"Assets/[Database]/Resources/HotStreak/HotStreakDatabase.asset"})
        .Field("hotStreakLifeSaverEnterScaleCurve", &HotStreakDatabase::hotStreakLifeSaverEnterScaleCurve)
        .Field("hotStreakLifeSaverScaleCurve", &HotStreakDatabase::hotStreakLifeSaverScaleCurve)
        .Field("hotStreakLifeSaverMoveCurve", &HotStreakDatabase::hotStreakLifeSaverMoveCurve)
        .Field("hotStreakLifeSaverFadeShimmerCurve", &HotStreakDatabase::hotStreakLifeSaverFadeShimmerCurve)
        .Field("hotStreakLifeSaverMovementTangentValuePortrait",
               &HotStreakDatabase::hotStreakLifeSaverMovementTangentValuePortrait)
        .Field("hotStreakLifeSaverMovementTangentValueLandscape",
               &HotStreakDatabase::hotStreakLifeSaverMovementTangentValueLandscape);
}

} // namespace fizzmere::liveops::hot_streak
