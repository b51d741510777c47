#pragma once

#include "core/routine/Routine.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/SceneObject.h"

#include <vector>

namespace fizzmere {
class Fiber;
class SkeletonPlayer;
} // namespace fizzmere
namespace fizzmere::level {
class LevelProxy;
}

namespace fizzmere::map {

/// A box on the main map that shows until the player has reached its level. It starts hidden.
class MapCrate : public Component
{
public:
    MapCrate();

    static void Describe(TypeBuilder<MapCrate>& type);

    /// With `notTheLatestLevel` it goes by the progress before the latest win.
    void UpdateUI(bool notTheLatestLevel);
    void Hide();

    /// Pops it in, unless it shows already.
    void Reveal();

    int showUntilLevelNumber = 1;

private:
    void OnCreated() override { Hide(); }
    void OnDestroyed() override;

    Weak<SceneObject> scalePivot;
    Weak<SkeletonPlayer> spine;
    AnimationCurve unlockScaleCurve;
    AnimationCurve revealMoveCurve;
    Ref<Fiber> revealFiber;
};

/// The crates that are on a map at the time that this is made.
class MapCrateController : public Object
{
public:
    explicit MapCrateController(const SceneObject& scrollPanel);

    void RefreshMapCrates(bool wantProgressAnimation);
    void HideAll();

    /// No crate opens at present: it ends at once.
    Routine UnlockMapCrateAtLevel(level::LevelProxy level);

    /// Reveals those that are above the lowest part of the screen.
    void TriggerRevealAnimationIfHidden();

private:
    const std::vector<Weak<MapCrate>>& LiveCrates();

    std::vector<Weak<MapCrate>> mapCrates;
};

} // namespace fizzmere::map
