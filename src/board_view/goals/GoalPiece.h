#pragma once

#include "engine/scene/Component.h"

namespace fizzmere::board {
class Entity;
}

namespace fizzmere::board_view {

/// On a piece's template: what stands for the piece in goal counters.
class CollectGoalCustomIcon : public Component
{
public:
    Ref<SceneObject> customIconPrefab;
};

/// Pieces that are drawn as pictures of a goal, away from the board: what CollectGoalIcon and CollectGoalPreviewIcon
/// share, so the preview's ReparentSceneObjectToIconLocation is ReparentSceneObjectToGoalLocation here.
namespace GoalPiece {

/// Has the entity, which must be Identifiable, drawn as one plain piece. Its object moves under `location` once the
/// render system has made it.
void ShowAt(board::Entity& entity, const Weak<SceneObject>& location);

/// Empty when the piece has none.
Weak<SceneObject> CreateCustomIcon(const SceneObject& piece, board::Entity& entity, const Weak<SceneObject>& parent);
void DestroyCustomIcon(SceneObject& icon);

} // namespace GoalPiece

} // namespace fizzmere::board_view
