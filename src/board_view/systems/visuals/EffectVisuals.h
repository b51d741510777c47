#pragma once

#include "board/rules/components/Attacker.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Hittable.h"
#include "board_view/effects/MagicEffect.h"
#include "board_view/systems/visuals/VisualComponent.h"

#include <optional>

namespace fizzmere::board_view {

/// Spawns effects when the piece is left with certain numbers of hit points.
class VisualHitSpawner : public VisualComponent<board::Health>
{
public:
    struct HitEffect
    {
        int numHitpoints = 0;
        std::string effectName;

        /// The piece itself when empty.
        Weak<SceneObject> location;
        bool sendColor = false;
    };

    std::vector<HitEffect> effects;

private:
    void Bind(board::Health& health) override;
    void Spawn(const HitEffect& entry) const;
};

/// Spawns an effect for each piece that a dispenser gives out.
class VisualHittableSpawner : public VisualComponent<board::HittableSpawner>
{
public:
    std::string effectName;
    bool sendEntity = false;

private:
    void Bind(board::HittableSpawner& spawner) override;
};

/// Shows a power piece going off, and holds the board meanwhile.
class VisualAttackEffectSpawner : public VisualComponent<board::Attacker>
{
public:
    std::string effectToSpawn;
    std::vector<std::string> addtionalEffects;

    /// Seconds after the attack for which nothing falls.
    float delayAfterEffect = 0;

private:
    void Bind(board::Attacker& attacker) override;
    void OnAttacked(board::Attacker& attacker, bool fromHit, float timeOfAttack);
    void ScheduleEffect(board::Attacker& attacker, std::string name, float delay);

    bool hasAttacked = false;
};

/// Gathers the targets of a magic piece for its effect, and holds the board meanwhile.
class VisualMagicEffect : public VisualComponent<board::Attacker>
{
public:
    float delayAfterEffect = 0;

private:
    void Bind(board::Attacker& attacker) override;
    void OnAttacked(float timeOfAttack);
    void OnAttackFinished(const board::Attacker& attacker);
    MagicEffect::Parameters& Strike();

    std::optional<MagicEffect::Parameters> parameters;
    float attackTime = 0;
};

} // namespace fizzmere::board_view
