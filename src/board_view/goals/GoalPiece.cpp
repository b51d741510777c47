/*
 * Turns an entity into a single piece shown at a place in the UI. ShowAt adds the components and
 * subscribes to the Renderable, whose scene object turns up later through the event. The handler
 * then moves that object under the location, swaps in a custom icon if the piece has one, shrinks
 * large pieces and copies the final position back to the entity. The entity needs its Identifiable
 * beforehand.
 */
#include "board_view/goals/GoalPiece.h"

#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Matchable.h"
#include "board_view/systems/RenderSystem.h"
#include "board_view/systems/Renderable.h"
#include "board_view/systems/SpreadableVisuals.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/UIElement.h"

#include <algorithm>

namespace fizzmere::board_view {

using namespace board;

namespace {

// One element over the limit in either direction is enough, even an inactive one; exactly 150
// still counts as small.
bool IsLargerThanACell(const SceneObject& piece)
{
    constexpr float Limit = 150;
    return std::ranges::any_of(
        piece.GetComponentsInChildren<ui::UIElement>(Inactive::Include),
        [](const Weak<ui::UIElement>& element) { return element->Size().x > Limit || element->Size().y > Limit; });
}

void ReparentSceneObjectToGoalLocation(SceneObject& object, const Weak<SceneObject>& parent)
{
    object.SetLayerRecursively(parent->Layer());
    object.SetParent(parent, Keep::Local);
    object.SetLocalPosition({});
    object.SetLocalScale(Vector3(1));
}

void OnSceneObjectChanged(SceneObject& piece, Entity& entity, const Weak<SceneObject>& location)
{
    ReparentSceneObjectToGoalLocation(piece, location);
    // The custom icon is placed beside the piece, not inside it, so hiding the piece leaves the
    // icon visible. The steps below still act on the hidden piece only.
    if (GoalPiece::CreateCustomIcon(piece, entity, location))
        piece.SetActive(false);

    // A large piece reaches up and to the right from its position.
    if (IsLargerThanACell(piece))
    {
        piece.SetLocalScale(Vector3(0.5f));
        piece.SetLocalPosition({-25, -25, 0});
    }
    SpreadableMesh::BuildAll(piece, SpreadableMesh::AllSides);
    // Comes last so that the entity gets the final offset: -25, -25 for a large piece, otherwise
    // zero.
    entity.Get<Transform2d>().SetPosition(piece.LocalPosition());
}

} // namespace

void GoalPiece::ShowAt(Entity& entity, const Weak<SceneObject>& location)
{
    auto& renderable = entity.AddComponent<Renderable>();
    renderable.prefabId = entity.Get<Identifiable>().id;
    // The handler uses the Transform2d added further down, so the event must not fire before
    // ShowAt is done. A change that leaves no scene object is ignored.
    renderable.SceneObjectChanged.Subscribe(location.Get(), [location](Renderable& changed) {
        if (const Weak<SceneObject>& piece = changed.GetSceneObject())
            OnSceneObjectChanged(*piece, changed.GetEntity(), location);
    });
    entity.AddComponent<Transform2d>();
    entity.AddComponent<Matchable>().SetGroupSize(1);
    entity.AddComponent<Health>().SetHitpoints(1);
}

Weak<SceneObject> GoalPiece::CreateCustomIcon(const SceneObject& piece, Entity& entity, const Weak<SceneObject>& parent)
{
    // Null tells the caller that the piece has no icon of its own and should stay visible.
    const Weak<CollectGoalCustomIcon> custom = piece.GetComponent<CollectGoalCustomIcon>();
    if (!custom)
        return nullptr;

    const Weak<SceneObject> icon = Instantiate(custom->customIconPrefab);
    // The visuals are created from the entity, so the icon reflects this goal and not just its
    // prefab.
    for (const Weak<IVisualComponent>& visual : icon->GetComponents<IVisualComponent>())
        visual->Create(entity);
    ReparentSceneObjectToGoalLocation(*icon, parent);
    return icon;
}

void GoalPiece::DestroyCustomIcon(SceneObject& icon)
{
    // The visuals let go of what they hold while the icon still exists.
    for (const Weak<IVisualComponent>& visual : icon.GetComponents<IVisualComponent>())
        visual->Release();

    // At once, or it would go along with its piece to the pool, and perhaps onto the next board.
    icon.DestroyNow();
}

} // namespace fizzmere::board_view
