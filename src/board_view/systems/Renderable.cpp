#include "board_view/systems/Renderable.h"

#include "board_view/systems/CameraSystem.h"

namespace fizzmere::board_view {

void Renderable::SetSceneObject(Weak<SceneObject> value)
{
    if (value == sceneObject)
        return;
    sceneObject = std::move(value);
    SceneObjectChanged.Raise(*this);
}

void Transform2d::PlaceAt(board::Point cell)
{
    position = CameraSystem::LogicToVisual(cell);
    spawnedIndex = 0;
}

void Transform2d::Clone(const Transform2d& source)
{
    position = source.position;
    delay = source.delay;
    spawnedIndex = source.spawnedIndex;
}

} // namespace fizzmere::board_view
