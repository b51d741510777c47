/*
 * Passes changes of an entity's transform, scene object and drawing order on to the systems that
 * act on them. Transform2d tells its Renderable, which puts the entity on the render system's
 * moved list; the next update there aligns the copy. Renderable also watches its copy, so a move
 * made directly on the scene object takes the same path and reaches the depth sorter too.
 */
#include "board_view/systems/Renderable.h"

#include "board_view/systems/CameraSystem.h"
#include "board_view/systems/RenderSystem.h"
#include "board_view/systems/ZSorterSystem.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace fizzmere::board_view {

namespace {

// Compares bits and leaves out z: 0 and -0 count as different places, two depths at the same x and
// y as one.
bool IsSamePlace(Vector3 a, Vector3 b)
{
    return std::bit_cast<std::uint32_t>(a.x) == std::bit_cast<std::uint32_t>(b.x) &&
           std::bit_cast<std::uint32_t>(a.y) == std::bit_cast<std::uint32_t>(b.y);
}

} // namespace

Renderable::~Renderable()
{
    if (SceneObject* object = sceneObject.Get())
        object->SetPositionWatcher(nullptr);
}

// Clears the fields directly, not through SetSceneObject, so no event is raised and nothing is
// marked.
void Renderable::RenewValues()
{
    SceneObjectChanged.RemoveAll();
    prefabId.clear();
    if (SceneObject* object = sceneObject.Get())
        object->SetPositionWatcher(nullptr);
    sceneObject = nullptr;
    inFront = false;
    renderSystem = nullptr;
    isMoved = false;
    depthSorter = nullptr;
    depthPlace = 0;
    isReordered = false;
}

void Renderable::SetSceneObject(Weak<SceneObject> value)
{
    if (value == sceneObject)
        return;
    if (SceneObject* old = sceneObject.Get())
        old->SetPositionWatcher(nullptr);
    sceneObject = std::move(value);
    if (SceneObject* object = sceneObject.Get())
        object->SetPositionWatcher(this);
    // On leaving, RenderSystem clears renderSystem before it sets a null object, so this cannot
    // list the entity again.
    MarkMoved();
    MarkReordered();
    SceneObjectChanged.Raise(*this);
}

void Renderable::SetInFront(bool value)
{
    if (std::exchange(inFront, value) != value)
        MarkReordered();
}

void Renderable::MarkMoved()
{
    // The flag keeps an entity on the list once, however often it moves between updates.
    if (renderSystem && !std::exchange(isMoved, true))
        renderSystem->moved.emplace_back(&GetEntity());
}

// Most calls come while the entity is marked already: those need not reach the sorter.
void Renderable::MarkReordered()
{
    if (depthSorter && !isReordered)
        depthSorter->MarkReordered(*this);
}

// A change of depth alone leaves the copy in place, but the sorter puts it back.
void Renderable::LocalPositionChanged(const SceneObject& object, Vector3 before)
{
    if (!IsSamePlace(before, object.LocalPosition()))
        MarkMoved();
    MarkReordered();
}

void Transform2d::SetPosition(Vector2 value)
{
    position = value;
    // PieceVisualGravitySystem skips a resting piece while its place revision stays the same.
    // SetOffset has no such call, as that system does not read the offset.
    if (board::Entity* owner = EntityOrNull())
        owner->PlaceChanged();
    Moved();
}

void Transform2d::SetOffset(Vector2 value)
{
    offset = value;
    Moved();
}

void Transform2d::Moved() const
{
    if (Renderable* own = renderable.Get())
        own->MarkMoved();
}

void Transform2d::PlaceAt(board::Point cell)
{
    SetPosition(CameraSystem::LogicToVisual(cell));
    // A piece with index 3 would otherwise start its fall at path coordinate -3, above the board.
    spawnedIndex = 0;
}

void Transform2d::RenewValues()
{
    spawnedIndex = 0;
    delay = 0;
    position = {};
    offset = {};
    renderable = nullptr;
}

void Transform2d::Clone(const Transform2d& source)
{
    // Goes through the setter, so that the change is reported; the offset is not copied.
    SetPosition(source.position);
    delay = source.delay;
    spawnedIndex = source.spawnedIndex;
}

} // namespace fizzmere::board_view
