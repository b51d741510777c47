/*
 * Keeps a goal's target and count, raising events only on real changes, and decides by id and
 * colour whether a piece counts.
 */
#include "board/rules/components/CollectGoal.h"

#include "board/rules/components/Identifiable.h"

namespace fizzmere::board {

void CollectGoal::SetGoal(int value)
{
    if (std::exchange(goal, value) != value)
        GoalChanged.Raise(*this);
}

void CollectGoal::SetAmount(int value)
{
    if (std::exchange(amount, value) != value)
        AmountChanged.Raise(*this);
}

bool CollectGoal::Match(std::string_view pieceId, std::optional<ColorType> pieceColor) const
{
    if (!HasPieceId(GetEntity(), pieceId))
        return false;
    const std::optional<ColorType> goalColor = ColorOf(GetEntity());
    if (!goalColor)
        return true;
    // A goal with a colour refuses a colourless piece, even when the goal's colour is Random.
    return pieceColor && (pieceColor == goalColor || pieceColor == ColorType::Random || goalColor == ColorType::Random);
}

void CollectSlot::SetCurrentGoal(CollectGoal* value)
{
    if (value == currentGoal.Get())
        return;
    // Holds the old goal until the subscribers have seen it.
    const Ref<CollectGoal> previous = std::exchange(currentGoal, value);
    CurrentGoalChanged.Raise(*this, previous.Get(), value);
}

} // namespace fizzmere::board
