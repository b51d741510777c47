/*
 * Gathers the strikes that attackers report and, on the next Update, gives each struck piece a
 * PieceCreator that takes its type and color from the attacker. Each piece made that way comes
 * back through EntityCreated, joins createdEntities and is scheduled to receive an AutoAttacker.
 * That list is the firing queue: MayFire lets through only its first piece that is not yet
 * removed.
 */
#include "board/rules/AttackHitPieceCreatorSystem.h"

#include "board/ecs/World.h"
#include "board/rules/GravitySystem.h"
#include "board/rules/components/Attacker.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/DelayedAction.h"
#include "board/rules/components/PieceMerger.h"

#include <algorithm>

namespace fizzmere::board {

namespace {

/// Seconds of resting board before each piece fires.
constexpr float FiringGap = 0.1f;

} // namespace

void AttackHitPieceCreatorSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Attacker, AttackHitPieceCreator>();
}

void AttackHitPieceCreatorSystem::Initialize(World& world)
{
    // Looked up once, so it stays null if no GravitySystem is in the world yet; MayFire then skips
    // the falling check.
    gravitySystem = world.GetSystem<GravitySystem>();
}

void AttackHitPieceCreatorSystem::EntityAdded(Entity& entity)
{
    entity.Get<Attacker>().AttackHit.Subscribe(this, &AttackHitPieceCreatorSystem::OnAttackHit);
}

void AttackHitPieceCreatorSystem::EntityRemoved(Entity& entity)
{
    entity.Get<Attacker>().AttackHit.Unsubscribe(this, &AttackHitPieceCreatorSystem::OnAttackHit);
}

void AttackHitPieceCreatorSystem::Update(float)
{
    if (attackHits.empty())
        return;

    createdEntities.clear();
    // Highest y first, and stable, so strikes at the same height keep the order in which they
    // landed: y values 2, 5, 2 become 5, 2, 2.
    std::ranges::stable_sort(attackHits, std::greater(),
                             [](const AttackHit& hit) { return hit.target->Get<BoardPosition>().position.y; });
    for (const AttackHit& hit : attackHits)
        DoAttackHit(hit);
    attackHits.clear();
}

void AttackHitPieceCreatorSystem::WorldCleared()
{
    createdEntities.clear();
}

void AttackHitPieceCreatorSystem::OnAttackHit(Attacker& attacker, Hittable& hittable, float)
{
    // The sort in Update reads BoardPosition from every target, so a target without one must not
    // get in.
    if (hittable.GetEntity().Has<BoardPosition>())
        attackHits.push_back({&attacker.GetEntity(), &hittable.GetEntity()});
}

void AttackHitPieceCreatorSystem::DoAttackHit(const AttackHit& hit)
{
    if (hit.target->Has<PieceCreator>() || hit.target->Has<Cage>())
        return;
    auto& creator = hit.target->AddComponent<PieceCreator>();
    creator.typeToCreate = hit.attacker->Get<AttackHitPieceCreator>().typeToCreate;
    // An attacker without a color leaves the creator's own color in place.
    creator.color = ColorOf(*hit.attacker).value_or(creator.color);
    creator.EntityCreated.Subscribe(this, &AttackHitPieceCreatorSystem::OnPieceCreated);
}

void AttackHitPieceCreatorSystem::OnPieceCreated(Entity& created)
{
    // The lambdas hold their own reference, because createdEntities may be cleared by the next
    // batch before the action runs.
    const Ref<Entity> piece = createdEntities.emplace_back(&created);
    DelayedAction::Schedule(
        GetWorld(), FiringGap, [piece] { piece->AddComponent<AutoAttacker>().fromAttackPieceCreator = true; },
        [this, piece] { return MayFire(*piece); });
}

bool AttackHitPieceCreatorSystem::MayFire(const Entity& piece) const
{
    if (gravitySystem && gravitySystem->AnyFalling())
        return false;
    // Each piece holds back those behind it until it is removed: with A removed and B and C left,
    // B may fire and C waits. If the list has no piece left, nothing is held back.
    const auto next = std::ranges::find_if_not(createdEntities, &Entity::IsRemoved);
    return next == createdEntities.end() || *next == &piece;
}

} // namespace fizzmere::board
