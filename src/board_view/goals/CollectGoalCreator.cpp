/*
 * Turns the goals of a level into a row of characters and keeps them running. The first step that
 * finds goals groups them by collector, creates a character for each group, sorts the row, adds
 * the animators and spreads everything over the area. Later steps only advance the characters,
 * until the last goal leaves or the system is destroyed. When a character completes its goals, it
 * jumps away, or, if it is the antagonist, the others react to its defeat.
 */
#include "board_view/goals/CollectGoalCreator.h"

#include "board/rules/components/CollectGoal.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "ui/widgets/UIElement.h"

#include <algorithm>

namespace fizzmere::board_view {

using namespace board;

namespace {

using Character = CollectGoalCharacterDatabase::Character;

// The entry points into the database, whose list must not change while roles are in use.
struct Role
{
    const Character* entry = nullptr;
    std::vector<Ref<CollectGoal>> goals;
};

// A goal goes to its own character unless a container that owns some goal of this level contains
// that character. If A owns one goal and container B, which holds A, owns another, the result is a
// single role for B with both goals. When several containers qualify, the one whose goal comes
// first wins.
std::vector<Role> AssignGoals(const CollectGoalCharacterDatabase& database, const EntityList& goals)
{
    const auto ownerOf = [&](const Ref<Entity>& goal) {
        return &database.FindCharacter(goal->Get<CollectGoal>().goalType);
    };
    const auto collectorOf = [&](const Ref<Entity>& goal) {
        for (const Ref<Entity>& other : goals)
        {
            const Character* container = ownerOf(other);
            if (container->IsContainer() && container->DoesContainCharacter(*ownerOf(goal)))
                return container;
        }
        return ownerOf(goal);
    };

    std::vector<Role> roles;
    for (const Ref<Entity>& goal : goals)
    {
        const Character* entry = collectorOf(goal);
        // Comparing addresses is enough, since every lookup returns a reference to the entry in
        // the database itself.
        const auto known = std::ranges::find(roles, entry, &Role::entry);
        Role& role = known != roles.end() ? *known : roles.emplace_back(entry);
        role.goals.emplace_back(&goal->Get<CollectGoal>());
    }
    return roles;
}

} // namespace

void CollectGoalCreator::Describe(TypeBuilder<CollectGoalCreator>& type)
{
    type.Name("CollectGoalCreator")
        .Base<Component>()
        .Field("createArea", &CollectGoalCreator::createArea)
        .Field("characterDatabase", &CollectGoalCreator::characterDatabase);
}

bool CollectGoalCreator::HasAntagonist() const
{
    return std::ranges::any_of(characters, &CollectGoalCharacter::IsAntagonist);
}

bool CollectGoalCreator::IsAnyCharacterAnimatingCollectGoal() const
{
    return std::ranges::any_of(characters, &CollectGoalCharacter::IsAnimatingCollectGoal);
}

// Also true while there are no characters.
bool CollectGoalCreator::AllGoalsFullyVisible() const
{
    return std::ranges::all_of(characters, &CollectGoalCharacter::IsGoalFullyVisible);
}

std::vector<Weak<SceneObject>> CollectGoalCreator::GoalPositions() const
{
    std::vector<Weak<SceneObject>> positions;
    for (const Weak<CollectGoalCharacter>& character : characters)
        std::ranges::copy(character->GoalPositions(), std::back_inserter(positions));
    return positions;
}

// Each character stands in the middle of an equal share of the row: at a width of 600, three of
// them get x = -200, 0 and 200.
void CollectGoalCreator::AlignCharacters()
{
    const float width = RowWidth();
    for (std::size_t i = 0; i < characters.size(); ++i)
    {
        const float share = (static_cast<float>(i) + 0.5f) / static_cast<float>(characters.size());
        characters[i]->Owner()->SetPosition(createArea->Owner()->TransformPoint({width * (share - 0.5f), 0, 0}));
        // The animators are not children of the character, so they do not move along by
        // themselves.
        characters[i]->RepositionAnimators();
    }
}

// A wide row of counters on the right must stay on the screen, and four characters need all the room there is.
float CollectGoalCreator::RowWidth() const
{
    const float width = createArea->Size().x;
    switch (characters.size())
    {
    // The last character is the rightmost, provided that the list is sorted. At a width of 600 and
    // three goals on the right, the row shrinks to 420 and the two stand at -105 and 105 instead
    // of -150 and 150.
    case 2: return characters.back()->Goals().size() >= 3 ? width - 180 : width;
    case 3: return characters.back()->Goals().size() >= 2 ? width - 100 : width;
    case 4: return width + 100;
    default: return width;
    }
}

void CollectGoalCreator::SetComponentTypes(ComponentList& types)
{
    types.Add<CollectGoal>();
}

void CollectGoalCreator::EntityRemoved(Entity&)
{
    // The goal that is leaving is still counted here, so 1 means that none will remain.
    if (Entities().size() == 1)
        DestroyCharacters();
}

void CollectGoalCreator::Step(float)
{
    TryCreateCharacters();
    for (const Weak<CollectGoalCharacter>& character : characters)
        character->Step();
}

void CollectGoalCreator::TryCreateCharacters()
{
    // The cast is fixed once made: goals that are added later get no character while this one
    // stands.
    if (!characters.empty())
        return;

    for (Role& role : AssignGoals(*characterDatabase, Entities()))
    {
        const Weak<CollectGoalCharacter> character = Instantiate(role.entry->characterPrefab, Owner());
        character->Initialize(std::move(role.goals), *role.entry);
        character->Owner()->SetLayerRecursively(Owner()->Layer());
        character->GoalCompleted.Subscribe(this, &CollectGoalCreator::OnGoalCompleted);
        characters.push_back(character);
    }

    // The order matters: alignment goes by the index in the sorted list, and it also moves the
    // animators, which must exist by then.
    OrderCharacters();
    for (const Weak<CollectGoalCharacter>& character : characters)
        character->CreateAnimators();
    AlignCharacters();
}

void CollectGoalCreator::OrderCharacters()
{
    // Characters of equal order keep the sequence in which their goals came.
    std::ranges::stable_sort(characters, {}, &CollectGoalCharacter::Order);
}

void CollectGoalCreator::DestroyCharacters()
{
    // The list is emptied first, so whatever reacts to a release finds no half-removed characters
    // in it.
    for (const Weak<CollectGoalCharacter>& character : std::exchange(characters, {}))
    {
        if (!character)
            continue;
        character->Release();
        character->Owner()->Destroy();
    }
}

void CollectGoalCreator::OnGoalCompleted(CollectGoalCharacter& character)
{
    if (!character.IsAntagonist())
        return character.JumpUp();

    const float secondsUntilExit = character.CurrentAnimationLength();
    for (const Weak<CollectGoalCharacter>& onlooker : characters)
    {
        // Finished characters have hidden their counters, which leaves out the antagonist itself
        // and those that are jumping away.
        if (onlooker->GoalsVisible())
            onlooker->PlayAntagonistCompletedAnimation(secondsUntilExit);
    }
}

} // namespace fizzmere::board_view
