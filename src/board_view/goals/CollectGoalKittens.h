#pragma once

#include "board_view/goals/WalkingCreatureAnimator.h"

namespace fizzmere {
class ParticleEmitter;
class SkeletonPlayer;
} // namespace fizzmere

namespace fizzmere::board_view {

class SoundReference;

/// Kittens roam until the character leaves, and then run after it.
class KittenAnimator : public WalkingCreatureAnimator
{
public:
    static void Describe(TypeBuilder<KittenAnimator>& type);

protected:
    Routine Wander(Weak<SceneObject> kitten, float longestHesitation);

private:
    Weak<ui::UIElement> kittenWalkArea;

    /// The shortest and the longest, in seconds.
    Vector2 delayBetweenWalks;
};

/// Every piece frees a kitten, which the character licks and puts down.
class CollectGoalKittens : public KittenAnimator
{
public:
    static void Describe(TypeBuilder<CollectGoalKittens>& type);

private:
    void Initialized() override;
    void Arrive(const Flight& flight) override;
    Routine Kitten(Weak<SceneObject> kitten);

    Weak<ui::UIElement> kittenDropArea;
    std::string kittenSavedAnim;
    Weak<SkeletonPlayer> lickedKitten;
    std::string lickedKittenAnimation;
    Weak<SoundReference> lickKittenSound;
};

/// A gang of kittens pounces on every piece, and then stays.
class CollectGoalKittenBox : public KittenAnimator
{
public:
    static void Describe(TypeBuilder<CollectGoalKittenBox>& type);

private:
    void Initialized() override;
    void Arrive(const Flight& flight) override;
    void CollectEnded(const Flight& flight, bool isLast) override;
    Routine Kitten(Weak<SceneObject> kitten, Weak<ui::UIElement> place);
    void HideAttackers() const;

    std::string mainCatAttackingAnim;
    std::vector<Weak<SkeletonPlayer>> attackingKittens;
    std::string attackingKittenAnimation;
    std::vector<Weak<ui::UIElement>> attackingKittenEndLocations;
    float attackDuration = 0;
    Weak<ParticleEmitter> crateExplosionEffect;
    Weak<SoundReference> winSound;
};

} // namespace fizzmere::board_view
