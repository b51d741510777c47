/*
 * Keeps a dark overlay just above the game's camera and cuts oval holes into it at world
 * positions.
 */
#include "level/game_screen/GameMaskOverlay.h"

#include "board/rules/LevelSimulation.h"
#include "engine/render/Camera.h"

namespace fizzmere::level {

GameMaskOverlay::GameMaskOverlay(Weak<Camera> camera, Ref<board::LevelSimulation> levelSimulation)
    : camera(camera), levelSimulation(std::move(levelSimulation))
{
    // The screen's depth changes when a view below it closes.
    const auto stayJustAbove = [this] { overlay->SetDepth(this->camera->depth + 0.05f); };
    // Set once right away, as the subscription below acts only after a render.
    stayJustAbove();
    camera->AfterRender.Subscribe(this, [stayJustAbove](DrawList&) { stayJustAbove(); });
    overlay->SetAlpha(0.75f);
}

void GameMaskOverlay::Destroy()
{
    // The handler captures this object, so it has to be removed before the object goes; the camera
    // may already be gone.
    if (camera)
        camera->AfterRender.UnsubscribeAll(this);
    overlay->Destroy();
}

void GameMaskOverlay::HighlightLocation(board::Point cell)
{
    // Both sides are 150, so the oval is a circle in world space.
    CreateCutout(Vector2(CellHighlightSize), levelSimulation->WorldPositionFromLocation(cell) + PieceOffset);
}

Ref<ui::MaskOverlayCutout> GameMaskOverlay::CreateCutout(Vector2 worldSize, Vector3 worldPosition)
{
    const Ref<ui::MaskOverlayCutout> cutout = overlay->AddCutout();
    cutout->SetFromWorldSpace(camera, worldPosition, worldSize);
    cutout->SetOval(true);
    return cutout;
}

} // namespace fizzmere::level
