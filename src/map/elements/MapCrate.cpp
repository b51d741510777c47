/*
 * Shows and hides the crates of a map by switching the object that holds each crate's skeleton.
 * That active flag is the whole state: UpdateUI sets it from progress, Hide clears it and Reveal
 * acts only when it is off. The controller collects the crates once, then applies each operation
 * to those still alive.
 */
#include "map/elements/MapCrate.h"

#include "content/instantiator/SerializeProperty.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "level/data/MainProgressionManager.h"
#include "ui/input/UICamera.h"

namespace fizzmere::map {

MapCrate::MapCrate() : revealFiber(New<Fiber>()) {}

void MapCrate::Describe(TypeBuilder<MapCrate>& type)
{
    type.Name("MapCrate")
        .Base<Component>()
        .Field("scalePivot", &MapCrate::scalePivot)
        .Field("spine", &MapCrate::spine)
        .Field("ShowUntilLevelNumber", &MapCrate::showUntilLevelNumber, content::SerializeProperty{})
        .Field("unlockScaleCurve", &MapCrate::unlockScaleCurve)
        .Field("revealMoveCurve", &MapCrate::revealMoveCurve);
}

void MapCrate::OnDestroyed()
{
    // Stops the scaling so that it does not go on working on a pivot that is going away.
    revealFiber->Terminate();
}

void MapCrate::UpdateUI(bool notTheLatestLevel)
{
    const int farthest = level::MainProgressionManager::Instance()->GetFarthestUnlockedLevelHumanNumber();
    // For a crate with level 20 and a farthest level of 20, the flag gives 19 < 20 and the crate
    // still shows; without it, 20 < 20 hides it.
    spine->Owner()->SetActive(farthest - (notTheLatestLevel ? 1 : 0) < showUntilLevelNumber);
}

void MapCrate::Hide()
{
    spine->Owner()->SetActive(false);
}

void MapCrate::Reveal()
{
    // Repeated triggers reach crates that already show; without this check their animation would
    // start again.
    if (spine->Owner()->IsActiveSelf())
        return;
    spine->Owner()->SetActive(true);
    revealFiber->Start(FiberAnimation::ScaleTransform(scalePivot, Vector3(0), Vector3(1), revealMoveCurve, 0));
}

MapCrateController::MapCrateController(const SceneObject& scrollPanel)
    : mapCrates(scrollPanel.GetComponentsInChildren<MapCrate>(Inactive::Include))
{}

const std::vector<Weak<MapCrate>>& MapCrateController::LiveCrates()
{
    // The handles are weak and a crate may be destroyed before the controller, so dead ones are
    // dropped before each pass.
    std::erase_if(mapCrates, [](const Weak<MapCrate>& crate) { return !crate; });
    return mapCrates;
}

void MapCrateController::RefreshMapCrates(bool wantProgressAnimation)
{
    for (const Weak<MapCrate>& crate : LiveCrates())
        crate->UpdateUI(wantProgressAnimation);
}

void MapCrateController::HideAll()
{
    for (const Weak<MapCrate>& crate : LiveCrates())
        crate->Hide();
}

Routine MapCrateController::UnlockMapCrateAtLevel(level::LevelProxy)
{
    co_return;
}

void MapCrateController::TriggerRevealAnimationIfHidden()
{
    constexpr float RevealHeight = 0.3f;
    const Weak<Camera> camera = ui::UICamera::CurrentCamera();
    if (!camera)
        return;
    // Viewport height runs from 0 at the bottom to 1 at the top. There is no upper limit, so a
    // crate at 1.2, above the screen, is revealed as well.
    for (const Weak<MapCrate>& crate : LiveCrates())
        if (camera->WorldToViewportPoint(crate->Owner()->Position()).y > RevealHeight)
            crate->Reveal();
}

} // namespace fizzmere::map
