#pragma once

#include "board/ecs/EntityType.h"

#include <string>
#include <vector>

namespace fizzmere::board_view {

class CollectGoalAnimator;
class CollectGoalCharacter;

/// Which character collects which pieces, and how.
class CollectGoalCharacterDatabase : public Object
{
public:
    struct CharacterCollectGoal
    {
        board::EntityType entityType;

        /// Empty for the character's default.
        Ref<CollectGoalAnimator> collectAnimation;
    };

    struct Character
    {
        /// A container takes over the goals of the characters that it contains, in levels in which it appears.
        bool IsContainer() const { return !containedCharacters.empty(); }
        bool DoesContainCharacter(const Character& other) const;

        const Ref<CollectGoalAnimator>& GetAnimator(const board::EntityType& goalType) const;

        std::string name;

        /// Lower ones stand further left.
        int order = 0;
        Ref<CollectGoalCharacter> characterPrefab;
        std::vector<CharacterCollectGoal> collectGoals;
        Ref<CollectGoalAnimator> defaultCollectAnimator;
        std::vector<Ref<CollectGoalCharacter>> containedCharacters;
    };

    /// The first that lists the type, or else the last.
    const Character& FindCharacter(const board::EntityType& goalType) const;

    std::vector<Character> characters;
};

} // namespace fizzmere::board_view
