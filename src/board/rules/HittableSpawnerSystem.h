#pragma once

#include "board/rules/HitSystem.h"
#include "board/rules/components/Spawner.h"

namespace fizzmere::board {

class RandomSystem;

/// Makes a piece when a dispenser is hit, and throws it onto the board if the dispenser says so.
class HittableSpawnerSystem : public HitSystem
{
public:
    explicit HittableSpawnerSystem(SpawnFunction createPiece) : createPiece(std::move(createPiece)) {}

    /// Whether a piece of this layer may land in the cell. A piece of the base layers may only replace pieces of the
    /// given id; one of a higher layer may only settle over lower pieces that can be destroyed.
    static bool CanCellBeOvertaken(const Cell& cell, int layer, std::string_view idToOvertake);
    std::vector<Cell*> GetCandidateTargetCells(int layer, std::string_view idToOvertake) const;

    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;

private:
    void OnHitted(Entity& entity, const Hittable::HitInfo& hit) override;
    void HealthOnDamaged(Health& health, bool byMerge);
    void Spawn(const HittableSpawner& spawner, Point position);
    bool TryPlaceAtRandom(Entity& piece);

    SpawnFunction createPiece;
    Ref<RandomSystem> randomSystem;
};

} // namespace fizzmere::board
