/*
 * Binds the board's value types, enums and components to the names and JSON keys under which
 * entities are stored. RegisterComponentTypes is the only entry point and passes one TypeModule
 * through six helpers, grouped by theme. Plain fields are bound by member pointer, while state
 * behind accessors is bound as a property, so that writing it goes through the setter and its side
 * effects. Value types and enums are added ahead of the components that use them. The strings are
 * the stored format: a C++ member can be renamed freely, its string cannot.
 */
#include "board/rules/components/RegisterComponentTypes.h"

#include "board/rules/components/Attacker.h"
#include "board/rules/components/Blockers.h"
#include "board/rules/components/BoardPosition.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/CollectGoal.h"
#include "board/rules/components/DelayedAction.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Matchable.h"
#include "board/rules/components/PieceMerger.h"
#include "board/rules/components/Power.h"
#include "board/rules/components/Spawner.h"
#include "board/rules/components/Teleport.h"
#include "core/types/TypeRegistry.h"
#include "level/data/HashableAttribute.h"

namespace fizzmere::board {

namespace {

void AddValues(TypeModule& module)
{
    // Value types and enums carry the "Fizzmere." prefix, components go by their bare name.
    module.Add<Point>("Fizzmere.Point").Json("x", &Point::x).Json("y", &Point::y);
    // The data field has two names: "data" in the registry and the short key "d" in JSON.
    module.Add<EntityType>("Fizzmere.EntityType")
        .Json("id", &EntityType::id, level::HashableAttribute())
        .Field("data", &EntityType::data, JsonSerializable{"d"}, level::HashableAttribute());
}

void AddGeometry(TypeModule& module)
{
    // The position is flattened into the component instead of being a nested Point: a piece at (3,
    // -2) has x 3 and y -2 directly. Each setter writes one coordinate and leaves the other, so
    // the two can arrive in either order.
    module.Add<BoardPosition>("BoardPosition")
        .Property(
            "X", [](const BoardPosition& place) { return place.position.x; },
            [](BoardPosition& place, int x) { place.position.x = x; }, JsonSerializable{"x"})
        .Property(
            "Y", [](const BoardPosition& place) { return place.position.y; },
            [](BoardPosition& place, int y) { place.position.y = y; }, JsonSerializable{"y"});
    // With no keys bound, the component's presence on an entity is all that its registration
    // describes. The other bare Add calls work the same way.
    module.Add<Cell>("Cell");
    module.Add<CellElement>("CellElement").Json("size", &CellElement::size);
    module.Add<CellLayer>("CellLayer")
        .Property("Layer", &CellLayer::Layer, &CellLayer::SetLayer, JsonSerializable{"Layer"});
    module.Add<Gravity>("Gravity");
    module.Add<Identifiable>("Identifiable");
    // SetTarget raises TargetChanged on every write, even when the target stays the same.
    module.Add<Teleport>("Teleport")
        .Property("Target", &Teleport::Target, &Teleport::SetTarget, JsonSerializable{"target"});
}

void AddMatching(TypeModule& module)
{
    module.Add<Clickable>("Clickable");
    module.Add<ColorType>("Fizzmere.ColorType").Names({"Red", "Green", "Blue", "Yellow", "Pink", "Purple", "Random"});
    module.Add<Colorable>("Colorable")
        .Property("Color", &Colorable::GetColor, &Colorable::SetColor, JsonSerializable{"Color"});
    module.Add<Matchable>("Matchable")
        .Json("min", &Matchable::minToTriggerAttack)
        .Json("max", &Matchable::maxToTriggerAttack);
    module.Add<PieceCreator>("PieceCreator");
    // The registered name need not follow the C++ one: PieceMerger::PieceType is stored as
    // PieceMergerType, as Spawner::SpawnType is as SpawnerType.
    module.Add<PieceMerger::PieceType>("Fizzmere.PieceMergerType")
        .Json("matchId", &PieceMerger::PieceType::matchId)
        .Json("minAmount", &PieceMerger::PieceType::minAmount)
        .Json("pieceToSpawn", &PieceMerger::PieceType::pieceToSpawn);
    module.Add<PieceMerger>("PieceMerger").Json("Types", &PieceMerger::types);
    module.Add<Power>("Power").Json("priority", &Power::priority);
    // The names carry no numbers, so their order has to follow the enumerators: Horizontal first,
    // then Vertical.
    module.Add<Rotatable::DirectionType>("Fizzmere.RotatableDirection").Names({"Horizontal", "Vertical"});
    // Going through SetDirection raises DirectionChanged only for a real change. A fresh component
    // is Horizontal, so writing Vertical raises it and writing Horizontal does not.
    module.Add<Rotatable>("Rotatable")
        .Property("Direction", &Rotatable::Direction, &Rotatable::SetDirection, JsonSerializable{"Direction"});
}

void AddAttacks(TypeModule& module)
{
    module.Add<Attacker::AttackTargetType>("Fizzmere.AttackTargetType")
        .Names({"Point", "HorizontalLine", "VerticalLine", "AllOfColor", "All"});
    module.Add<Attacker::AttackTarget>("Fizzmere.AttackTarget")
        .Json("t", &Attacker::AttackTarget::type)
        .Json("p", &Attacker::AttackTarget::point);
    // Keys and members differ here: "time" fills delay. The mix of upper and lower case is part of
    // the format too.
    module.Add<Attacker::AttackArea>("Fizzmere.AttackArea")
        .Json("Type", &Attacker::AttackArea::type)
        .Json("Targets", &Attacker::AttackArea::targets)
        .Json("AttackOnHit", &Attacker::AttackArea::attackOnHit)
        .Json("time", &Attacker::AttackArea::delay);
    module.Add<Attacker>("Attacker").Json("Areas", &Attacker::areas);
    // The key "type" stands for typeToCreate here and for containedType in Container, so it has to
    // be read together with its component.
    module.Add<AttackHitPieceCreator>("AttackHitPieceCreator").Json("type", &AttackHitPieceCreator::typeToCreate);
    module.Add<AutoAttacker>("AutoAttacker");
    module.Add<DelayedAction>("DelayedAction");
}

void AddTargets(TypeModule& module)
{
    module.Add<HitType>("Fizzmere.HitType").Names({"Cluster", "Neighbor", "Power", "Piece"});
    module.Add<Hittable::HitTypeInfo>("Fizzmere.HitTypeInfo")
        .Json("Type", &Hittable::HitTypeInfo::type)
        .Json("MultipleHits", &Hittable::HitTypeInfo::multipleHits);
    module.Add<Hittable>("Hittable").Json("HitTypes", &Hittable::hitTypes);
    module.Add<HittableColorer>("HittableColorer");
    module.Add<HittableSpawner>("HittableSpawner")
        .Json("pieceToSpawn", &HittableSpawner::pieceToSpawn)
        .Json("placeRandom", &HittableSpawner::placeRandom);
    module.Add<Health>("Health").Property("Hitpoints", &Health::Hitpoints, &Health::SetHitpoints,
                                          JsonSerializable{"Hitpoints"});
    module.Add<Healable>("Healable");
    module.Add<Cage>("Cage");
    module.Add<Container>("Container").Json("type", &Container::containedType);
    module.Add<Spreadable>("Spreadable").Json("targetType", &Spreadable::targetType);
}

void AddSpawnersAndGoals(TypeModule& module)
{
    module.Add<Spawner::SpawnBehaviour>("Fizzmere.SpawnBehaviour")
        .Names({"Always", "StopWhenGoalReached", "StopWhenEnoughOnBoard"});
    // The members color and deserializedEntity get no key, because they are derived from the
    // type's data and would otherwise be stored twice. Weights are relative: with two accepted
    // types of weight 1 and 3, the first gets a quarter of the picks.
    module.Add<Spawner::SpawnType>("Fizzmere.SpawnerType")
        .Json("type", &Spawner::SpawnType::type)
        .Json("weight", &Spawner::SpawnType::weight)
        .Json("boardMax", &Spawner::SpawnType::boardMax)
        .Json("maxPerTurn", &Spawner::SpawnType::maxPerTurn)
        .Json("behaviour", &Spawner::SpawnType::behaviour);
    // Only the list of types is stored. spawnedInARow and didSpawnLastFrame are state of the
    // running board and stay out of the format.
    module.Add<Spawner>("Spawner").Json("types", &Spawner::spawnTypes);
    module.Add<Collectable>("Collectable");
    module.Add<CollectableTarget>("CollectableTarget");
    module.Add<CollectGoal>("CollectGoal");
    module.Add<CollectSlot>("CollectSlot");
}

} // namespace

void RegisterComponentTypes(TypeModule& module)
{
    // Point and EntityType come first because later groups have members of these types, such as
    // the teleport's target.
    AddValues(module);
    AddGeometry(module);
    AddMatching(module);
    AddAttacks(module);
    AddTargets(module);
    AddSpawnersAndGoals(module);
}

} // namespace fizzmere::board
