/*
 * Resolves attacks into timed hits on the elements of cells. An attacker's Attacked event queues
 * it for the next wave, and Update runs wave after wave until no hit sets off another, so a whole
 * chain is settled in one call. What spreads it out is the time passed along with each hit, which
 * currentTime hands to the attacks that the hit triggers. Two helper systems support this: one
 * maps positions to cells, the other makes a struck attacker attack in turn. AutoAttackSystem
 * starts attacks that need no hit.
 */
#include "board/rules/AttackSystem.h"

#include "board/ecs/World.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Power.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace fizzmere::board {

namespace {

/// Seconds until a line reaches each distance from its centre.
constexpr std::array RayHitTimings{0.0f,    0.2565f, 0.3114f, 0.3555f, 0.3951f, 0.4320f,
                                   0.4671f, 0.5013f, 0.5355f, 0.5697f, 0.6048f};

constexpr float BlastDelay = 0.1f;
constexpr float BlastSecondsPerCell = 0.1f;

// An entity without a Rotatable counts as horizontal and keeps the direction as given.
Point GetDirection(const Entity& entity, Point direction)
{
    const auto* rotatable = entity.GetComponent<Rotatable>();
    const bool isTurned = rotatable && rotatable->Direction() != Rotatable::DirectionType::Horizontal;
    return isTurned ? direction.Rotate() : direction;
}

} // namespace

class AttackSystem::CellPositionLookupSystem : public System
{
public:
    const Cell* TryGetCellAtPosition(Point position) const
    {
        const auto found = positionToCells.find(position);
        return found == positionToCells.end() ? nullptr : found->second.Get();
    }

    void SetComponentTypes(ComponentList& types) override { types.Add<Cell, BoardPosition>(); }

    void EntityAdded(Entity& entity) override
    {
        // The position is read only here, as the entity joins. If two cells share a position, the
        // first keeps the entry.
        positionToCells.try_emplace(entity.Get<BoardPosition>().position, &entity.Get<Cell>());
    }

    void EntityRemoved(Entity& entity) override
    {
        // Matched by cell and not by position, so a cell that never got an entry does not take
        // away the one that another cell holds there.
        std::erase_if(positionToCells, [&](const auto& entry) { return entry.second == &entity.Get<Cell>(); });
    }

private:
    std::unordered_map<Point, Ref<Cell>> positionToCells;
};

/// Makes an attacker that takes a hit fire in turn.
class AttackSystem::PowerHittableAttackSystem : public System
{
public:
    explicit PowerHittableAttackSystem(Weak<AttackSystem> owner) : owner(std::move(owner)) {}

    void SetComponentTypes(ComponentList& types) override { types.Add<Hittable, Attacker>(); }

    void EntityAdded(Entity& entity) override
    {
        entity.Get<Hittable>().Hitted.Subscribe(this, &PowerHittableAttackSystem::Hitted);
    }

    void EntityRemoved(Entity& entity) override
    {
        entity.Get<Hittable>().Hitted.Unsubscribe(this, &PowerHittableAttackSystem::Hitted);
    }

private:
    void Hitted(const Hittable::HitInfo& hit)
    {
        const Entity& entity = hit.hittable->GetEntity();
        // An AutoAttacker is fired by AutoAttackSystem instead, so a hit does not set it off as
        // well.
        if (!entity.Has<AutoAttacker>())
            entity.Get<Attacker>().Attack(owner->currentTime, true);
    }

    Weak<AttackSystem> owner;
};

void AttackSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<CellElement, Attacker, BoardPosition>();
}

void AttackSystem::Initialize(World& world)
{
    // Systems created during Initialize take their places before this one, so the lookup and the
    // hit listener hear of a new entity first.
    cellPositionLookup = world.CreateSystem<CellPositionLookupSystem>();
    world.CreateSystem<PowerHittableAttackSystem>(this);
}

void AttackSystem::EntityAdded(Entity& entity)
{
    entity.Get<Attacker>().Attacked.Subscribe(this, &AttackSystem::Attacked);
}

void AttackSystem::EntityRemoved(Entity& entity)
{
    auto& attacker = entity.Get<Attacker>();
    attacker.Attacked.Unsubscribe(this, &AttackSystem::Attacked);
    // A removed piece is never queued again, and what it leaves may serve the next piece.
    if (entity.IsRemoved())
        std::erase_if(attackedThisFrame, [&](const Ref<Attacker>& queued) { return queued == &attacker; });
}

void AttackSystem::Update(float)
{
    if (nextWave.empty())
        return;

    // Cleared before the waves run, so an attacker queued since the last Update can be queued once
    // more by a hit during this one.
    attackedThisFrame.clear();
    while (!nextWave.empty())
    {
        // Attacks triggered while this wave runs go into nextWave, which leaves the list being
        // iterated untouched.
        wave.swap(nextWave);
        for (const QueuedAttack& attack : wave)
            DoAttack(attack);
        wave.clear();
    }
    // The record of strikes lasts for one chain, and attacks queued before the next Update start
    // again from time 0.
    struck.clear();
    currentTime = 0;
}

void AttackSystem::WorldCleared()
{
    nextWave.clear();
    attackedThisFrame.clear();
}

void AttackSystem::Attacked(Attacker& attacker, bool fromHit, float)
{
    // An attacker cannot queue itself while its own attack runs, and one already listed is not
    // queued twice.
    if (currentAttacker == &attacker ||
        std::ranges::find(attackedThisFrame, &attacker, &Ref<Attacker>::Get) != attackedThisFrame.end())
        return;
    attackedThisFrame.emplace_back(&attacker);
    nextWave.push_back({&attacker.GetEntity(), currentTime, fromHit});
}

void AttackSystem::DoAttack(const QueuedAttack& attack)
{
    // The attack may have waited while earlier ones ran, so an entity that has no cell by now does
    // nothing.
    const auto* element = attack.entity->GetComponent<CellElement>();
    if (!element || !element->GetCell())
        return;

    currentAttacker = &attack.entity->Get<Attacker>();
    currentAttacker->IterateTargets(attack.fromHit,
                                    [&](const Attacker::AttackArea& area, const Attacker::AttackTarget& target) {
                                        AttackTarget(target, area.type, attack.time + area.delay);
                                    });
    // Raised while currentAttacker is still set, so a handler that makes this attacker attack
    // again has no effect.
    currentAttacker->AttackFinished.Raise(*currentAttacker);
    currentAttacker = nullptr;
}

void AttackSystem::AttackTarget(const Attacker::AttackTarget& target, HitType type, float time)
{
    using enum Attacker::AttackTargetType;
    const Entity& entity = currentAttacker->GetEntity();
    const auto origin = entity.Get<BoardPosition>().position;
    // The target's point is an offset from the attacker: from (3, 4), a point of (1, 0) gives (4,
    // 4). Only All and AllOfColor ignore it.
    const auto center = origin + target.point;
    switch (target.type)
    {
    case Point: AttackCell(cellPositionLookup->TryGetCellAtPosition(center), type, time); break;
    case HorizontalLine: AttackRay(center, GetDirection(entity, {1, 0}), type, time); break;
    case VerticalLine: AttackRay(center, GetDirection(entity, {0, 1}), type, time); break;
    case All: AttackAll(origin, type, time); break;
    case AllOfColor:
        if (const auto color = ColorOf(entity))
            AttackAllWithColor(*color, type, time);
        break;
    }
}

void AttackSystem::AttackRay(Point center, Point direction, HitType type, float time)
{
    // The center is struck once, outside the loop, because both arms would meet there at distance
    // 0. The table's 11 entries let each arm reach 10 cells; for an attack at 0.2, a cell two away
    // is hit at 0.2 + 0.3114 = 0.5114.
    AttackCell(cellPositionLookup->TryGetCellAtPosition(center), type, time + RayHitTimings[0]);
    for (int distance = 1; distance < std::ssize(RayHitTimings); ++distance)
    {
        for (const Point position : {center + direction * distance, center - direction * distance})
            AttackCell(cellPositionLookup->TryGetCellAtPosition(position), type, time + RayHitTimings[distance]);
    }
}

void AttackSystem::AttackCell(const Cell* cell, HitType type, float time)
{
    // The size is read again on each turn, since a hit runs handlers that may change the elements.
    // A null cell, as for a position off the map, is skipped.
    for (std::size_t i = 0; cell && i < cell->Elements().size(); ++i)
        HitCellElement(*cell->Elements()[i], type, time);
}

void AttackSystem::AttackAllWithColor(ColorType color, HitType type, float time)
{
    // The attacker's own element is hit first, whatever its piece id; the loop below takes only
    // wafers and cages of the color.
    HitCellElement(currentAttacker->GetEntity().Get<CellElement>(), type, time);
    for (const Ref<Entity>& cell : cellPositionLookup->Entities())
    {
        for (const Ref<CellElement>& element : cell->Get<Cell>().Elements())
        {
            const Entity& piece = element->GetEntity();
            if (ColorOf(piece) == color && (HasPieceId(piece, PieceId::Wafer) || HasPieceId(piece, PieceId::Cage)))
                HitCellElement(*element, type, time);
        }
    }
}

void AttackSystem::AttackAll(Point origin, HitType type, float time)
{
    for (const Ref<Entity>& entity : cellPositionLookup->Entities())
    {
        const auto& cell = entity->Get<Cell>();
        // The blast spreads outward from the attacker: a cell three away in a straight line is hit
        // 0.1 + 0.1 * 3 = 0.4 seconds after the area's time.
        AttackCell(&cell, type, time + BlastDelay + BlastSecondsPerCell * (cell.Position() - origin).Length());
    }
}

void AttackSystem::HitCellElement(CellElement& element, HitType type, float time)
{
    const Entity& target = element.GetEntity();
    if (!target.IsComponentEnabled<Hittable>())
        return;

    auto& hittable = target.Get<Hittable>();
    const auto* layer = target.GetComponent<CellLayer>();
    // A strike is known by element and layer together, so an element whose layer has changed since
    // its last hit can be struck again in the same chain. The list stays sorted for the binary
    // search.
    const std::pair<const CellElement*, int> strike(&element, layer ? layer->Layer() : CellLayer::Pieces);
    const auto place = std::ranges::lower_bound(struck, strike);
    if (!hittable.HasMutipleHits(type) && place != struck.end() && *place == strike)
        return;
    Entity& attacker = currentAttacker->GetEntity();
    if (type == HitType::Neighbor && HaveDifferentColors(attacker, target))
        return;

    // Must be set before Hit, whose handlers may queue the target's own attack at this time. A
    // target hit at 0.3555 by one line and firing another without delay reaches its neighbors at
    // 0.3555 + 0.2565 = 0.612.
    currentTime = time;
    // Only a hit that was taken is recorded, so an element that refused one can be tried again
    // later in the chain. AttackHit is raised either way.
    const bool wasTaken = hittable.Hit(&attacker, type, time);
    currentAttacker->AttackHit.Raise(*currentAttacker, hittable, time);
    // The hit may have struck more, so the place is looked for again.
    if (const auto at = std::ranges::lower_bound(struck, strike); wasTaken && (at == struck.end() || *at != strike))
        struck.insert(at, strike);
}

void AutoAttackSystem::SetComponentTypes(ComponentList& types)
{
    types.Add<Attacker, AutoAttacker>();
}

void AutoAttackSystem::Update(float)
{
    for (const Ref<Entity>& entity : entities)
    {
        auto& autoAttacker = entity->Get<AutoAttacker>();
        // The flag stays on the component, so each AutoAttacker fires once however long its entity
        // remains in the list.
        if (autoAttacker.hasFired)
            continue;
        entity->Get<Attacker>().Attack(0, false);
        autoAttacker.hasFired = true;
    }
}

} // namespace fizzmere::board
