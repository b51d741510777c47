#pragma once

#include "board/ecs/EntityType.h"
#include "board/rules/components/Colorable.h"

namespace fizzmere::board {

/// One goal of the level. Its entity's id, and its colour if it has one, say which pieces count.
class CollectGoal : public LogicComponent<CollectGoal>
{
public:
    Event<CollectGoal&> AmountChanged;
    Event<CollectGoal&> GoalChanged;

    /// With the piece, after it has been counted.
    Event<CollectGoal&, Entity&> GoalCollected;

    /// The place in the level's list of goals.
    int order = 0;
    EntityType goalType;

    int Goal() const { return goal; }
    void SetGoal(int value);

    /// It may pass the goal.
    int Amount() const { return amount; }
    void SetAmount(int value);

    int AmountLeft() const { return goal > amount ? goal - amount : 0; }
    bool IsComplete() const { return AmountLeft() < 1; }

    bool Match(std::string_view pieceId, std::optional<ColorType> pieceColor) const;
    void InvokeCollectGoal(Entity& piece) { GoalCollected.Raise(*this, piece); }

private:
    int goal = 0;
    int amount = 0;
};

/// Works on one goal at a time. Only goals that have a slot count pieces.
class CollectSlot : public LogicComponent<CollectSlot>
{
public:
    /// With the previous goal and the new one, either of which may be null.
    Event<CollectSlot&, CollectGoal*, CollectGoal*> CurrentGoalChanged;

    CollectGoal* CurrentGoal() const { return currentGoal.Get(); }
    void SetCurrentGoal(CollectGoal* value);

private:
    Ref<CollectGoal> currentGoal;
};

/// Marks a piece that is collected by bringing it to the bottom.
class Collectable : public LogicComponent<Collectable>
{};

/// Marks a place where collectable pieces leave the board.
class CollectableTarget : public LogicComponent<CollectableTarget>
{};

} // namespace fizzmere::board
