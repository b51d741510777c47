#pragma once

#include "board/ecs/System.h"
#include "board/rules/components/Spawner.h"

#include <optional>

namespace fizzmere::board {

class RandomSystem;

/// Merges a large enough group when it is tapped: its members die after a pause, and the tapped one leaves a new piece.
class ClickPieceMergerSystem : public System
{
public:
    /// Seconds from the tap until the members die.
    static constexpr float MergeDamageDelay = 0.3f;

    /// Seconds for which nothing falls.
    static constexpr float MergePause = 0.35f;

    /// The power piece whose list decides what the tapped piece's group becomes; for plain pieces, the tapped one.
    Entity& FindHighestPriorityMergerEntity(Entity& tapped) const;

    void SetComponentTypes(ComponentList& types) override;
    void EntityAdded(Entity& entity) override;
    void EntityRemoved(Entity& entity) override;

private:
    void OnClicked(Clickable& clickable);
    EntityList MembersOfGroup(const Entity& piece) const;
    void Absorb(const Ref<Entity>& member);
};

/// Puts the new piece into the cell of a piece creator that has died.
class PieceCreatorSystem : public System
{
public:
    explicit PieceCreatorSystem(SpawnFunction createPiece) : createPiece(std::move(createPiece)) {}

    void SetComponentTypes(ComponentList& types) override;
    void Initialize(World& world) override;
    void Update(float dt) override;

private:
    void DoSpawn(Entity& dead);

    SpawnFunction createPiece;
    Ref<RandomSystem> random;
};

} // namespace fizzmere::board
