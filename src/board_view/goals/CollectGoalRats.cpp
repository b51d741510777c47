/*
 * Hides each flying piece behind a rat that copies its position, and plays a hug before a spawned
 * rat walks off. The flying rats are stored by flight: CollectStarted adds one, CollectMoved looks
 * it up and CollectEnded removes it, so they must be called in that order. The rat that gets
 * hugged and leaves is a different object, spawned by Arrive.
 */
#include "board_view/goals/CollectGoalRats.h"

#include "board_view/audio/SoundReference.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::board_view {

void CollectGoalRats::Describe(TypeBuilder<CollectGoalRats>& type)
{
    type.Name("CollectGoalRats")
        .Base<WalkingCreatureAnimator>()
        .Field("collectedRatPrefab", &CollectGoalRats::collectedRatPrefab)
        .Field("huggingRat", &CollectGoalRats::huggingRat)
        .Field("ratSavedAnim", &CollectGoalRats::ratSavedAnim)
        .Field("ratDropArea", &CollectGoalRats::ratDropArea)
        .Field("huggingDuration", &CollectGoalRats::huggingDuration)
        .Field("hugRatSound", &CollectGoalRats::hugRatSound);
}

void CollectGoalRats::Initialized()
{
    WalkingCreatureAnimator::Initialized();
    huggingRat->Owner()->SetActive(false);
    collectedRatPrefab->SetActive(false);
}

void CollectGoalRats::Destroyed()
{
    WalkingCreatureAnimator::Destroyed();
    // Flights cut short never reach CollectEnded, so their rats are cleared away here. A rat may
    // already be gone, hence the check.
    for (const auto& [flight, rat] : std::exchange(flyingRats, {}))
    {
        if (rat)
            rat->Destroy();
    }
}

void CollectGoalRats::CollectStarted(const Flight& flight)
{
    WalkingCreatureAnimator::CollectStarted(flight);
    flight.Piece()->SetActive(false);
    flyingRats[&flight] = SpawnBesideCharacter(collectedRatPrefab);
}

void CollectGoalRats::CollectMoved(const Flight& flight, float)
{
    // The hidden piece still leads the way. A flight without an entry makes at() throw.
    flyingRats.at(&flight)->SetPosition(flight.Piece()->Position());
}

void CollectGoalRats::CollectEnded(const Flight& flight, bool)
{
    // Extracting an unknown flight gives an empty handle, so nothing happens if its rat was
    // already removed.
    if (const auto entry = flyingRats.extract(&flight))
        entry.mapped()->Destroy();
}

void CollectGoalRats::Arrive(const Flight& flight)
{
    // The character reacts once, to the first flight, while every arrival spawns a rat.
    if (flight.isFirst)
    {
        Character()->PlayAnimation(ratSavedAnim, 1, true);
        hugRatSound->Play();
    }
    SpawnCreature(true, std::bind_front(&CollectGoalRats::Rat, this));
}

Routine CollectGoalRats::Rat(Weak<SceneObject> rat)
{
    // Repeated for each rat, as an earlier one may have hidden the hugging rat again.
    huggingRat->Owner()->SetActive(true);
    huggingRat->Tracks().Set(0, "Rat_Hug", false);
    co_yield WaitWhileLatest(rat, huggingDuration);

    Appear(*rat, *ratDropArea);
    // An older rat leaves it visible, because the newest one is still being hugged.
    if (IsLatest(rat))
        huggingRat->Owner()->SetActive(false);
    co_yield Walk(rat, ExitPosition(), 1, 1);
}

} // namespace fizzmere::board_view
