/*
 * Makes small figures pop out of a box when a character receives a collected piece. While enabled,
 * the group listens to its character and passes each piece to its figures, which decide by colour
 * or piece id whether it is theirs. A figure learns its ids from the character database when the
 * group is enabled, and moves by a fiber that its own Update steps.
 */
#include "board_view/goals/CollectGoalAllCats.h"

#include "board/rules/components/Identifiable.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "board_view/goals/CollectGoalCreator.h"
#include "core/types/TypeBuilder.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"

#include <algorithm>

namespace fizzmere::board_view {

using namespace board;

void CollectGoalBoxCharacter::Describe(TypeBuilder<CollectGoalBoxCharacter>& type)
{
    type.Name("CollectGoalBoxCharacter")
        .Base<Component>()
        .Field("spine", &CollectGoalBoxCharacter::spine)
        .Field("animationPivot", &CollectGoalBoxCharacter::animationPivot)
        .Field("hiddenLocation", &CollectGoalBoxCharacter::hiddenLocation)
        .Field("shownLocation", &CollectGoalBoxCharacter::shownLocation)
        .Field("pingAnimation", &CollectGoalBoxCharacter::pingAnimation)
        .Field("color", &CollectGoalBoxCharacter::color)
        .Field("goalCharacterType", &CollectGoalBoxCharacter::goalCharacterType);
}

void CollectGoalBoxCharacter::Initialize(const CollectGoalCharacterDatabase& database)
{
    // The group calls this each time it is enabled, so the ids of an earlier call must go first or
    // they would pile up.
    collectedIds.clear();
    for (const CollectGoalCharacterDatabase::Character& entry : database.characters)
    {
        if (entry.characterPrefab != goalCharacterType)
            continue;
        for (const CollectGoalCharacterDatabase::CharacterCollectGoal& goal : entry.collectGoals)
            collectedIds.push_back(goal.entityType.id);
    }
    animationPivot->SetLocalPosition(hiddenLocation->LocalPosition());
}

bool CollectGoalBoxCharacter::CollectEntityMatch(const Entity& entity) const
{
    // Colour decides alone: a coloured piece of another colour is refused even if its id is among
    // the collected ones.
    if (entity.Has<Colorable>())
        return ColorOf(entity) == color;
    return std::ranges::any_of(collectedIds, [&](const std::string& id) { return HasPieceId(entity, id); });
}

void CollectGoalBoxCharacter::Ping(const AnimationCurve& curve)
{
    // A fiber that has ended stays in the field, so it is the termination check that lets the
    // figure pop up again.
    if (animFiber && !animFiber->IsTerminated())
        return;

    spine->Tracks().Set(0, pingAnimation, false);
    // A manual fiber moves only when Update steps it. Nothing in this class brings the figure back
    // afterwards, so it rests where the curve ends until the next Ping or Initialize.
    animFiber = New<Fiber>(FiberAnimation::MoveLocalTransform(animationPivot, hiddenLocation->LocalPosition(),
                                                              shownLocation->LocalPosition(), curve, 0),
                           FiberBucket::Manual);
}

void CollectGoalBoxCharacter::Update()
{
    if (animFiber)
        animFiber->Step();
}

void CollectGoalAllCats::Describe(TypeBuilder<CollectGoalAllCats>& type)
{
    type.Name("CollectGoalAllCats")
        .Base<Component>()
        .Field("character", &CollectGoalAllCats::character)
        .Field("boxCharacters", &CollectGoalAllCats::boxCharacters)
        .Field("pingCurve", &CollectGoalAllCats::pingCurve)
        .Field("hitAnimation", &CollectGoalAllCats::hitAnimation);
}

void CollectGoalAllCats::OnEnabled()
{
    character->GoalCollected.Subscribe(this, &CollectGoalAllCats::OnGoalCollected);

    // The database refers to this template, so the template cannot refer back to it.
    if (const auto creator = Owner()->GetComponentInParent<CollectGoalCreator>(Inactive::Include))
    {
        // Without a creator among the parents the figures keep empty id lists, and then only
        // coloured pieces can match.
        for (const Weak<CollectGoalBoxCharacter>& figure : boxCharacters)
            figure->Initialize(*creator->characterDatabase);
    }
}

void CollectGoalAllCats::OnDisabled()
{
    // Pairs with the subscription in OnEnabled. Without it, enabling the object again would
    // subscribe a second time, and one piece would be handled twice.
    character->GoalCollected.UnsubscribeAll(this);
}

void CollectGoalAllCats::OnGoalCollected(Entity& piece, CollectGoal&)
{
    for (const Weak<CollectGoalBoxCharacter>& figure : boxCharacters)
    {
        // Once the character has all its goals, every figure pops up, whichever piece has landed.
        if (character->AllCollectGoalsCompleted() || figure->CollectEntityMatch(piece))
            figure->Ping(pingCurve);
    }
    // Plays once for each piece, even if no figure took it.
    hitAnimation->Play();
}

} // namespace fizzmere::board_view
