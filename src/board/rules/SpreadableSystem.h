#pragma once

#include "board/rules/HitSystem.h"
#include "board/rules/TurnWatcher.h"
#include "board/rules/components/Spawner.h"

namespace fizzmere::board {

class RandomSystem;

/// After every turn in which no spreadable was hit, turns one piece next to one into another.
/// It also keeps the goal of clearing them all at the number that are left.
class SpreadableSystem : public HitSystem
{
public:
    SpreadableSystem(SpawnFunction createPiece, TurnIndexFunction turnIndex);

    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void Update(float dt) override;
    void WorldCleared() override;

private:
    void OnHitted(Entity&, const Hittable::HitInfo&) override { anyHit = true; }
    void UpdateGoal();
    const std::string& SpreadableId() const;
    std::vector<Entity*> FindTargets() const;
    void Spread();

    SpawnFunction createPiece;
    TurnWatcher turns;
    Ref<RandomSystem> randomSystem;
    Ref<CollectGoal> spreadableCollectGoal;
    bool hasSearchedForCollectGoal = false;
    bool anyHit = false;
};

} // namespace fizzmere::board
