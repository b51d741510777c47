/*
 * Runs a coroutine for each kitten spawned by an arriving piece. The kitten first waits while a
 * separate skeleton, or a group of them, acts out its rescue or attack, then appears and roams
 * until the character has jumped away. Both animators share the roaming in Wander and differ in
 * the scene before it. Those scene skeletons are shared between kittens, so only the latest kitten
 * may hide them.
 */
#include "board_view/goals/CollectGoalKittens.h"

#include "board_view/animation/SpineExtensions.h"
#include "board_view/audio/SoundReference.h"
#include "board_view/goals/CollectGoalCharacter.h"
#include "core/types/TypeBuilder.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/time/Random.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::board_view {

namespace {

constexpr float KittenStride = 0.65f;
constexpr float ExitSpeedMultiplier = 5;

/// Gives its length.
float Perform(SkeletonPlayer& kitten, std::string_view animation)
{
    // The object is switched off between performances, so it has to be activated each time.
    kitten.Owner()->SetActive(true);
    return SpineExtensions::PlayAnimation(kitten, 0, animation, false, true)->EndTime();
}

} // namespace

void KittenAnimator::Describe(TypeBuilder<KittenAnimator>& type)
{
    type.Name("KittenAnimator")
        .Base<WalkingCreatureAnimator>()
        .Field("kittenWalkArea", &KittenAnimator::kittenWalkArea)
        .Field("delayBetweenWalks", &KittenAnimator::delayBetweenWalks);
}

Routine KittenAnimator::Wander(Weak<SceneObject> kitten, float longestHesitation)
{
    // Checked only between rounds: a kitten finishes its walk and its pause before it notices that
    // the character has left. One that starts after the jump skips roaming altogether.
    while (!Character()->HasJumpedAway())
    {
        co_yield Walk(kitten, RandomPointOf(*kittenWalkArea), 1, KittenStride);
        co_yield FiberHelper::Wait(Random::Range(delayBetweenWalks.x, delayBetweenWalks.y));
    }
    // A random share of the hesitation keeps kittens that stop roaming together from all setting
    // off at once.
    co_yield FiberHelper::Wait(Random::Value() * longestHesitation);
    // Passes 5 where the roaming walks pass 1, with the stride unchanged.
    co_yield Walk(kitten, ExitPosition(), ExitSpeedMultiplier, KittenStride);
}

void CollectGoalKittens::Describe(TypeBuilder<CollectGoalKittens>& type)
{
    type.Name("CollectGoalKittens")
        .Base<KittenAnimator>()
        .Field("kittenDropArea", &CollectGoalKittens::kittenDropArea)
        .Field("KittenSavedAnim", &CollectGoalKittens::kittenSavedAnim)
        .Field("lickedKitten", &CollectGoalKittens::lickedKitten)
        .Field("lickedKittenAnimation", &CollectGoalKittens::lickedKittenAnimation)
        .Field("lickKittenSound", &CollectGoalKittens::lickKittenSound);
}

void CollectGoalKittens::Initialized()
{
    KittenAnimator::Initialized();
    // Stays hidden until a piece arrives and Perform activates it.
    lickedKitten->Owner()->SetActive(false);
}

void CollectGoalKittens::Arrive(const Flight&)
{
    SpawnCreature(true, std::bind_front(&CollectGoalKittens::Kitten, this));
    Character()->PlayAnimation(kittenSavedAnim, 1, true);
    lickKittenSound->Play();
}

Routine CollectGoalKittens::Kitten(Weak<SceneObject> kitten)
{
    // Perform runs before the wait begins, and the length it returns sets how long to wait.
    co_yield WaitWhileLatest(kitten, Perform(*lickedKitten, lickedKittenAnimation));

    Appear(*kitten, *kittenDropArea);
    // If another kitten has become the latest meanwhile, the licked one now belongs to its scene
    // and must stay visible.
    if (IsLatest(kitten))
        lickedKitten->Owner()->SetActive(false);
    co_yield Wander(kitten, 0.05f);
}

void CollectGoalKittenBox::Describe(TypeBuilder<CollectGoalKittenBox>& type)
{
    type.Name("CollectGoalKittenBox")
        .Base<KittenAnimator>()
        .Field("MainCatAttackingAnim", &CollectGoalKittenBox::mainCatAttackingAnim)
        .Field("attackingKittens", &CollectGoalKittenBox::attackingKittens)
        .Field("attackingKittenAnimation", &CollectGoalKittenBox::attackingKittenAnimation)
        .Field("attackingKittenEndLocations", &CollectGoalKittenBox::attackingKittenEndLocations)
        .Field("attackDuration", &CollectGoalKittenBox::attackDuration)
        .Field("crateExplosionEffect", &CollectGoalKittenBox::crateExplosionEffect)
        .Field("winSound", &CollectGoalKittenBox::winSound);
}

void CollectGoalKittenBox::Initialized()
{
    KittenAnimator::Initialized();
    HideAttackers();
}

void CollectGoalKittenBox::Arrive(const Flight&)
{
    for (const Weak<ui::UIElement>& place : attackingKittenEndLocations)
    {
        // Compares addresses, which works because the loop takes the places by reference. It is
        // true for the first place alone, so one kitten per piece leads.
        const bool leadsTheGang = &place == &attackingKittenEndLocations.front();
        // The lambda is no coroutine itself. It hands the place by value to Kitten, whose frame
        // keeps its own copy after the lambda is gone.
        SpawnCreature(leadsTheGang, [this, place](Weak<SceneObject> kitten) { return Kitten(kitten, place); });
    }
    Character()->PlayAnimation(mainCatAttackingAnim, 1, true);
    winSound->Play();
}

void CollectGoalKittenBox::CollectEnded(const Flight&, bool)
{
    crateExplosionEffect->Play();
}

Routine CollectGoalKittenBox::Kitten(Weak<SceneObject> kitten, Weak<ui::UIElement> place)
{
    for (const Weak<SkeletonPlayer>& attacker : attackingKittens)
        Perform(*attacker, attackingKittenAnimation);
    // Followers are not the latest, so they take the plain wait and still appear after the full
    // attackDuration.
    if (IsLatest(kitten))
        co_yield WaitWhileLatest(kitten, attackDuration);
    else
        co_yield FiberHelper::Wait(attackDuration);

    Appear(*kitten, *place);
    // One kitten hides the attackers for the whole gang, and only if no later gang is using them.
    if (IsLatest(kitten))
        HideAttackers();
    co_yield Wander(kitten, 0.3f);
}

void CollectGoalKittenBox::HideAttackers() const
{
    for (const Weak<SkeletonPlayer>& attacker : attackingKittens)
        attacker->Owner()->SetActive(false);
}

} // namespace fizzmere::board_view
