/*
 * Turns destroyed and newly made pieces into PointsScored events. A tap that sets off an attack
 * fixes the multiplier, and damage and merges that follow are scored with it until the next such
 * tap. Destroyed pieces arrive through the Damaged event of their Health, made pieces through a
 * nested collector that listens to the piece creators. Both ways end in Report, which adds the
 * cell.
 */
#include "board/rules/ScoreSystem.h"

#include "board/ecs/World.h"
#include "board/rules/ClickSystem.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/PieceMerger.h"

namespace fizzmere::board {

namespace {

int BaseValue(const Entity& piece)
{
    if (HasPieceId(piece, PieceId::Magic))
        return 2500;
    if (HasPieceId(piece, PieceId::Bomb))
        return 1000;
    return HasPieceId(piece, PieceId::Rocket) ? 500 : 50;
}

// Group sizes up to 4 give 1, 5 and 6 give 2, 7 and 8 give 3, and larger ones 4.
int MultiplierFor(const Matchable& tapped)
{
    const int size = tapped.GroupSize();
    // A power piece in a group of 3 or more multiplies by the size itself; in a smaller group it
    // falls through to 1.
    if (tapped.GetEntity().Has<Power>() && size >= 3)
        return size;
    if (size > 8)
        return 4;
    if (size > 6)
        return 3;
    return size > 4 ? 2 : 1;
}

} // namespace

// A collector of its own, because creators are matched by other components than the damaged pieces
// and need no Health.
class ScoreSystem::MergerScoreSystem : public EntityCollector<PieceCreator, CellElement, BoardPosition, Matchable>
{
public:
    // Held weakly, so this collector does not keep the score system alive.
    explicit MergerScoreSystem(Weak<ScoreSystem> owner) : owner(std::move(owner)) {}

    void EntityAdded(Entity& entity) override
    {
        entity.Get<PieceCreator>().EntityCreated.Subscribe(&*owner, &ScoreSystem::OnPieceCreated);
    }

    void EntityRemoved(Entity& entity) override
    {
        entity.Get<PieceCreator>().EntityCreated.Unsubscribe(&*owner, &ScoreSystem::OnPieceCreated);
    }

private:
    Weak<ScoreSystem> owner;
};

void ScoreSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Health, CellElement, BoardPosition>();
}

void ScoreSystem::Initialize(World& world)
{
    world.CreateSystem<MergerScoreSystem>(this);
    world.GetSystem<ClickableMatchAttackSystem>()->AttackActivated.Subscribe(this, &ScoreSystem::OnAttackActivated);
}

void ScoreSystem::EntityAdded(Entity& entity)
{
    entity.Get<Health>().Damaged.Subscribe(this, &ScoreSystem::OnDamaged);
}

void ScoreSystem::EntityRemoved(Entity& entity)
{
    entity.Get<Health>().Damaged.Unsubscribe(this, &ScoreSystem::OnDamaged);
}

void ScoreSystem::OnAttackActivated(Matchable& tapped)
{
    totalPointsThisTurn = 0;
    multiplier = MultiplierFor(tapped);
}

void ScoreSystem::OnDamaged(Health& health, bool byMerge)
{
    // Damage that leaves hitpoints scores nothing. A rocket destroyed after a tap on a group of 7
    // reports 500 * 3 = 1500.
    if (health.Hitpoints() == 0)
        Report(health.GetEntity(), BaseValue(health.GetEntity()) * multiplier, byMerge);
}

void ScoreSystem::OnPieceCreated(Entity& piece)
{
    // Read before the doubling: with 300 stored, this piece reports 300 and leaves 600 for the
    // next one made in the turn.
    const int turnPoints = totalPointsThisTurn;
    if (turnPoints > 0)
        totalPointsThisTurn += turnPoints;
    Report(piece, turnPoints > 0 ? turnPoints : BaseValue(piece) * multiplier, false);
}

void ScoreSystem::Report(const Entity& piece, int points, bool fromMerge) const
{
    // A made piece need not have a position, and without one nothing is reported.
    if (const auto* place = piece.GetComponent<BoardPosition>())
        PointsScored.Raise(place->position, points, fromMerge);
}

} // namespace fizzmere::board
