/*
 * Spawns effects from the pool when a piece loses health, gives out another piece or attacks, and
 * holds the board for the longer ones. Everything goes through SpawnScaled, which may return
 * nothing, so callers check the result before they touch it. Effects that start later carry copies
 * of the position, layer and scale, because the piece may have gone by then. The magic piece first
 * gathers its targets over several signals and spawns a single effect for them all.
 */
#include "board_view/systems/visuals/EffectVisuals.h"

#include "board/ecs/World.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/DelayedAction.h"
#include "board_view/effects/EffectNames.h"
#include "board_view/effects/EffectPool.h"
#include "board_view/systems/CameraSystem.h"
#include "board_view/systems/visuals/StateVisuals.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::board_view {

using namespace board;

namespace {

/// Attacks are drawn over whatever they break.
constexpr Vector3 AttackOffset{0, 0, -100};

/// Empty for an unknown name, and for a board that runs without effects.
Weak<SceneObject> SpawnScaled(std::string_view name, Vector3 position, int layer, Vector3 scale,
                              EffectParameters parameters)
{
    const Ref<EffectPool>& pool = EffectPool::Instance();
    const Weak<SpawnedEffect> effect = pool ? pool->SpawnEffect(name, position, layer, std::move(parameters)) : nullptr;
    if (!effect)
        return nullptr;

    effect->Owner()->SetLocalScale(scale);
    return effect->Owner();
}

// Without a root the scale is 1, which leaves effects at their own size.
Vector3 BoardScale(const World& world)
{
    const Weak<SceneObject> root = world.GetSystem<CameraSystem>()->Root();
    return root ? root->LocalScale() : Vector3(1);
}

} // namespace

void VisualHitSpawner::Bind(Health& health)
{
    Listen(health.HealthChanged, [this](Health& changed) {
        for (const HitEffect& entry : effects)
        {
            // The count must match exactly: a hit that takes the health from 3 to 1 skips the
            // entry for 2. Entries with the same count all spawn.
            if (entry.numHitpoints == changed.Hitpoints())
                Spawn(entry);
        }
    });
}

void VisualHitSpawner::Spawn(const HitEffect& entry) const
{
    EffectParameters parameters;
    // The parameter is left out altogether for a piece without a colour, even when the entry asks
    // for one.
    if (const auto color = ColorOf(ShownEntity()); color && entry.sendColor)
        parameters.emplace_back(*color);

    const Weak<SceneObject> effect =
        SpawnScaled(entry.effectName, (entry.location ? entry.location : Owner())->Position(), Owner()->Layer(),
                    Vector3(Owner()->WorldScale().x), std::move(parameters));
    // The effect is turned to the same angle as the piece's own look.
    if (const auto* rotatable = ShownEntity().GetComponent<Rotatable>(); rotatable && effect)
        effect->SetLocalEulerAngles({0, 0, VisualRotatable::AngleOf(*rotatable)});
}

void VisualHittableSpawner::Bind(HittableSpawner& spawner)
{
    Listen(spawner.EntitySpawned, [this](Entity& spawned) {
        SpawnScaled(effectName, Owner()->Position(), Owner()->Layer(), Vector3(Owner()->WorldScale().x),
                    sendEntity ? EffectParameters{Any(Ref(&spawned))} : EffectParameters());
    });
}

void VisualAttackEffectSpawner::Bind(Attacker& attacker)
{
    hasAttacked = false;
    Listen(attacker.Attacked, std::bind_front(&VisualAttackEffectSpawner::OnAttacked, this));
}

// The first attack passes whatever its source, and marks the piece. After that, one with fromHit
// set is dropped: a tap gives false and goes on, and the echo from its own strike then finds true
// and stops. A disabled attack returns before the mark is set.
void VisualAttackEffectSpawner::OnAttacked(Attacker& attacker, bool fromHit, float timeOfAttack)
{
    // A tapped piece hears of its attack once more when its own strike hits it.
    if (attacker.powerAttackDisabled || (std::exchange(hasAttacked, true) && fromHit))
        return;

    ScheduleEffect(attacker, effectToSpawn, timeOfAttack);
    for (const std::string& name : addtionalEffects)
        ScheduleEffect(attacker, name, timeOfAttack);

    const auto* automatic = ShownEntity().GetComponent<AutoAttacker>();
    // The hold lasts past the attack itself: an attack at 0.2 with a delay of 0.5 holds the board
    // until 0.7.
    if (delayAfterEffect > 0 && !(automatic && automatic->fromAttackPieceCreator))
        DelayedAction::HoldBoard(ShownEntity().GetWorld(), timeOfAttack + delayAfterEffect);
}

void VisualAttackEffectSpawner::ScheduleEffect(Attacker& attacker, std::string name, float delay)
{
    World& world = ShownEntity().GetWorld();
    EffectParameters parameters;
    if (const auto* rotatable = ShownEntity().GetComponent<Rotatable>())
        parameters.emplace_back(rotatable->Direction());

    // Should the piece be gone by then, its object may already stand somewhere else for another.
    DelayedAction::Schedule(
        world, delay,
        [self = Weak(this), attacker = Ref(&attacker), name = std::move(name), parameters,
         lastSeen = Owner()->Position(), layer = Owner()->Layer(), scale = BoardScale(world)] {
            // A view that still shows this attacker gives its present position, so the effect
            // follows a piece that has moved meanwhile.
            const Vector3 position = self && self->IsShowing(*attacker) ? self->Owner()->Position() : lastSeen;
            if (const Weak<SceneObject> effect = SpawnScaled(name, position, layer, scale, parameters))
                effect->SetLocalPosition(effect->LocalPosition() + AttackOffset);
        });
}

void VisualMagicEffect::Bind(Attacker& attacker)
{
    // The view may have served another piece before, whose targets and colour must not reach this
    // one's effect.
    parameters.reset();
    attackTime = 0;
    Listen(attacker.Attacked, [this](Attacker&, bool, float timeOfAttack) { OnAttacked(timeOfAttack); });
    Listen(attacker.AttackFinished, [this](Attacker& finished) { OnAttackFinished(finished); });
    Listen(attacker.AttackHit, [this](Attacker&, Hittable& target, float) {
        const Point cell = target.GetEntity().Get<BoardPosition>().position;
        // The cell is turned into a world position at the moment of the hit, so the target need
        // not outlive it.
        Strike().targets.push_back(ShownEntity().GetWorld().GetSystem<CameraSystem>()->LogicToWorld(cell));
    });
}

// Only the first attack sets the time and the hold. It has to come before the first AttackHit,
// since Strike would otherwise have filled the parameters already and this would return early.
void VisualMagicEffect::OnAttacked(float timeOfAttack)
{
    if (parameters)
        return;

    attackTime = timeOfAttack;
    // Called for its side effect: it creates the parameters, which mark the attack as begun and
    // fix the colour.
    Strike();
    if (delayAfterEffect > 0)
        DelayedAction::HoldBoard(ShownEntity().GetWorld(), timeOfAttack + delayAfterEffect);
}

void VisualMagicEffect::OnAttackFinished(const Attacker& attacker)
{
    if (attacker.powerAttackDisabled)
        return;

    World& world = ShownEntity().GetWorld();
    // The strike is copied here, so targets must have been gathered before the attack finishes;
    // later ones would not reach the effect.
    DelayedAction::HoldBoard(
        world, attackTime,
        [strike = Strike(), position = Owner()->Position(), layer = Owner()->Layer(), scale = BoardScale(world)] {
            SpawnScaled(EffectNames::MagicEffect, position, layer, scale, {Any(strike)});
        });
}

MagicEffect::Parameters& VisualMagicEffect::Strike()
{
    // The parameters are made on first use, by an attack, a hit or the finish, and a piece without
    // a colour counts as red.
    if (!parameters)
        parameters.emplace().color = ColorOf(ShownEntity()).value_or(ColorType::Red);
    return *parameters;
}

} // namespace fizzmere::board_view
