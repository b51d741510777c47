#pragma once

#include "board/ecs/EngineBehaviourSystem.h"

#include <vector>

namespace fizzmere::ui {
class UIElement;
}

namespace fizzmere::board_view {

class CollectGoalCharacter;
class CollectGoalCharacterDatabase;

/// Lines up the characters that a level's goals call for, and steps them with the board.
class CollectGoalCreator : public board::EngineBehaviourSystem
{
public:
    /// From the left. They appear in the first step that has goals, and go with the last goal.
    const std::vector<Weak<CollectGoalCharacter>>& Characters() const { return characters; }

    bool HasAntagonist() const;
    bool IsAnyCharacterAnimatingCollectGoal() const;
    bool AllGoalsFullyVisible() const;

    /// The counters, from the left.
    std::vector<Weak<SceneObject>> GoalPositions() const;

    /// Call after moving or resizing the area.
    void AlignCharacters();

    static void Describe(TypeBuilder<CollectGoalCreator>& type);

    /// The characters stand on its middle line.
    Weak<ui::UIElement> createArea;
    Ref<CollectGoalCharacterDatabase> characterDatabase;

private:
    void SetComponentTypes(board::ComponentList& types) override;
    void EntityRemoved(board::Entity& entity) override;
    void Step(float dt) override;
    void SystemDestroyed() override { DestroyCharacters(); }

    /// Once there are goals and no characters yet.
    void TryCreateCharacters();
    void OrderCharacters();
    void DestroyCharacters();
    float RowWidth() const;
    void OnGoalCompleted(CollectGoalCharacter& character);

    std::vector<Weak<CollectGoalCharacter>> characters;
};

} // namespace fizzmere::board_view
