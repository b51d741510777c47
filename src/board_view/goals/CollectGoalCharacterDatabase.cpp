/*
 * Looks up which character collects a type of piece and which animator brings it in. The lists are
 * scanned in order, the first match wins, and a fallback answers when nothing matches.
 */
#include "board_view/goals/CollectGoalCharacterDatabase.h"

#include "board_view/goals/CollectGoalAnimator.h"
#include "board_view/goals/CollectGoalCharacter.h"

#include <algorithm>

namespace fizzmere::board_view {

using Character = CollectGoalCharacterDatabase::Character;

// Prefabs are compared, not names. A character also contains itself, so a container keeps its own
// goals.
bool Character::DoesContainCharacter(const Character& other) const
{
    return other.characterPrefab == characterPrefab ||
           std::ranges::count(containedCharacters, other.characterPrefab) > 0;
}

const Ref<CollectGoalAnimator>& Character::GetAnimator(const board::EntityType& goalType) const
{
    for (const CharacterCollectGoal& goal : collectGoals)
    {
        // An entry without an animation is passed over, so a later one for the same type can still
        // supply it.
        if (goal.entityType == goalType && goal.collectAnimation)
            return goal.collectAnimation;
    }
    return defaultCollectAnimator;
}

const Character& CollectGoalCharacterDatabase::FindCharacter(const board::EntityType& goalType) const
{
    for (const Character& character : characters)
    {
        if (std::ranges::count(character.collectGoals, goalType, &CharacterCollectGoal::entityType) > 0)
            return character;
    }
    return At(characters, std::ssize(characters) - 1);
}

} // namespace fizzmere::board_view
