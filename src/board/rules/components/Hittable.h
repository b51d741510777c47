#pragma once

#include "board/ecs/EntityType.h"
#include "board/ecs/LogicComponent.h"
#include "core/object/Event.h"

#include <vector>

namespace fizzmere::board {

/// Says which hits an entity takes, and announces each one.
class Hittable : public LogicComponent<Hittable>
{
public:
    enum class HitType
    {
        /// The entity's own group was tapped.
        Cluster,

        /// A group next to it was tapped.
        Neighbor,

        /// A power piece or a booster struck it.
        Power,

        /// A piece in its cell was matched.
        Piece,
    };

    struct HitTypeInfo
    {
        HitType type = HitType::Cluster;

        /// One chain of attacks may strike more than once with this type.
        bool multipleHits = false;
    };

    struct HitInfo
    {
        Ref<Hittable> hittable;
        HitType hitType = HitType::Cluster;

        /// Seconds until the hit lands.
        float time = 0;

        /// Null for a booster.
        Ref<Entity> attacker;
    };

    Event<const HitInfo&> Hitted;

    /// An empty list takes every type.
    std::vector<HitTypeInfo> hitTypes;

    bool CanBeHitByHitType(HitType type) const;
    bool HasMutipleHits(HitType type) const;

    /// Whether the hit was taken.
    bool Hit(Ref<Entity> attacker, HitType type, float time);
    bool Hit(HitType type, float time) { return Hit(nullptr, type, time); }

    void Clone(const Hittable& source) override { hitTypes = source.hitTypes; }

    static constexpr bool Renewable = true;

protected:
    void RenewValues() override { Hitted.RemoveAll(); }
};

using HitType = Hittable::HitType;

/// Gives a colourless entity a colour at its first hit.
class HittableColorer : public LogicComponent<HittableColorer>
{
public:
    /// With the new colour, and the seconds until it is to be shown.
    Event<Colorable&, float> Colored;
};

/// Makes a piece at every hit or, on an entity with health, at every loss of it.
class HittableSpawner : public LogicComponent<HittableSpawner>
{
public:
    Event<Entity&> EntitySpawned;

    EntityType pieceToSpawn;
    bool placeRandom = false;

    void Clone(const HittableSpawner& source) override
    {
        pieceToSpawn = source.pieceToSpawn;
        placeRandom = source.placeRandom;
    }
};

} // namespace fizzmere::board
