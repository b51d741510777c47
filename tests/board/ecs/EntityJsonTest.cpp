/*
 * Lays JSON over pieces made from the database's templates and checks what the components then
 * hold, what is written back and what the templates themselves produce. A piece arrives with its
 * template's components, and the JSON may change those but adds none. Values that cannot be read
 * are passed over without an error, whereas an unknown component name in a prefab throws.
 */
#include "board/rules/components/Attacker.h"
#include "board/rules/components/Cell.h"
#include "board/rules/components/Health.h"
#include "board/rules/components/Identifiable.h"
#include "board/rules/components/Spawner.h"
#include "board_view/systems/Renderable.h"
#include "core/Error.h"
#include "core/json/JsonText.h"
#include "tests/support/BoardTest.h"

namespace fizzmere::board {
namespace {

using EntityJsonTest = BoardTest;

// Pins the component ids at compile time. Adding a component, or moving one of these three, stops
// the build here.
static_assert(ComponentHelper::NumberOfComponents == 34 && ComponentHelper::Id<Attacker> == 0 &&
              ComponentHelper::Id<Colorable> == 13 && ComponentHelper::Id<board_view::Velocity> == 33);

TEST_F(EntityJsonTest, AValueThatCannotBeReadChangesNothing)
{
    // Each row gives the JSON, then the colour and hitpoints expected of a Wafer. Text and whole
    // numbers both read, so "2" gives 2 and 3.0 gives 3. A fraction, null, a name in the wrong
    // case, a colour of 9 or a text that does not parse leaves Random and 1.
    const std::tuple<std::string, ColorType, int> cases[] = {
        {R"({"Colorable": {"Color": "Yellow"}, "Health": {"Hitpoints": "2"}})", ColorType::Yellow, 2},
        {R"({"Colorable": {"Color": 3}, "Health": {"Hitpoints": 3.0, "other": 1}})", ColorType::Yellow, 3},
        {R"({"Colorable": {"Color": "yellow"}, "Health": {"Hitpoints": 2.5}})", ColorType::Random, 1},
        {R"({"Colorable": {"Color": 9}, "Health": {"Hitpoints": null}})", ColorType::Random, 1},
        {R"({"colorable": {"Color": 1}, "Health": 4})", ColorType::Random, 1},
        {"[not json", ColorType::Random, 1},
    };
    for (const auto& [json, color, hitpoints] : cases)
    {
        const Ref<Entity> piece = simulation->CreatePiece("Wafer", {});
        piece->DeserializeComponentsFromJson(json);
        EXPECT_EQ(ColorOf(*piece), color) << json;
        EXPECT_EQ(piece->Get<Health>().Hitpoints(), hitpoints) << json;
    }
}

TEST_F(EntityJsonTest, ItAddsNoComponentAndReplacesListsAndRecordsWhole)
{
    const Ref<Entity> jar = simulation->CreatePiece("CookieJar", {});
    jar->DeserializeComponentsFromJson(
        R"({"Health": {"Hitpoints": 2}, "Hittable": {"HitTypes": 5}, "HittableSpawner": {"pieceToSpawn": {"d": "{}"}, "placeRandom": "TRUE"}})");
    EXPECT_FALSE(jar->Has<Health>());
    // A value that is no list still empties the list; the template's two hit types do not survive
    // it.
    EXPECT_TRUE(jar->Get<Hittable>().hitTypes.empty());
    // The record is replaced whole, so the id that the JSON leaves out reads as empty.
    EXPECT_EQ(jar->Get<HittableSpawner>().pieceToSpawn, (EntityType{"", "{}"}));
    EXPECT_TRUE(jar->Get<HittableSpawner>().placeRandom);
    // A new jar still has both hit types: the edits stayed with the one entity and never reached
    // the template.
    EXPECT_EQ(simulation->CreatePiece("CookieJar", {})->Get<Hittable>().hitTypes.size(), 2u);
}

TEST_F(EntityJsonTest, ItIsWrittenAsItIsRead)
{
    const std::string json = R"({
        "Attacker": {"Areas": [{"Type": 2, "Targets": [{"t": 1, "p": {"x": 0, "y": -1}}], "AttackOnHit": true, "time": 0.5}]},
        "BoardPosition": {"x": 3, "y": 4}, "Cage": {}, "CellElement": {"size": {"x": 2, "y": 1}},
        "Spawner": {"types": [{"type": {"id": "Wafer", "d": "{\"Colorable\":{\"Color\":2}}"}, "weight": 1.5,
                               "boardMax": 3, "maxPerTurn": 1, "behaviour": 2}]}})";
    const Ref<Entity> entity = ComponentHelper::CreateEntityFromJson(json);
    EXPECT_TRUE(JsonEquals(ParseJson(entity->ToJson()), ParseJson(json))) << entity->ToJson();
    // The set names the components to leave out. With every bit set except Cage's, only Cage is
    // written.
    EXPECT_EQ(entity->ToJson(ComponentSet().set().reset(ComponentHelper::Id<Cage>)), R"({"Cage":{}})");
    EXPECT_THROW(entity->Remove(), Error);
}

TEST_F(EntityJsonTest, TheScratchEntityHoldsOnlyTheLatestType)
{
    EXPECT_EQ(ColorOf(*level::WaferType(ColorType::Pink).GetEntity()), ColorType::Pink);
    // Nothing of the pink Wafer asked for just before may show in the Crate, above all not its
    // Colorable.
    const Ref<Entity> crate = EntityType{"Crate"}.GetEntity();
    EXPECT_TRUE(HasPieceId(*crate, "Crate"));
    EXPECT_FALSE(crate->Has<Colorable>());
    EXPECT_FALSE(EntityType{"Crate"}.GetDeserializedEntity());
}

TEST_F(EntityJsonTest, EveryTemplateMakesAPieceThatKeepsToTheRules)
{
    for (const auto& [id, prefab] : database->prefabs)
    {
        const Ref<Entity> piece = simulation->CreatePiece(id, {});
        // Both checks are implications written as "not A, or B", so Health is read only from
        // templates that attack.
        EXPECT_TRUE(!piece->Has<Hittable>() || piece->Has<CellLayer>()) << id;
        EXPECT_TRUE(!piece->Has<Attacker>() || piece->Get<Health>().Hitpoints() == 1) << id;
    }
    EXPECT_THAT(database->GetPieceTypesWithComponent<Power>(), testing::ElementsAre("Rocket", "Bomb", "Magic"));

    const auto broken = New<EntityPrefab>();
    // The misspelt name matches no component, which is an error when the prefab is applied, not
    // when it is filled in.
    broken->components = {{"Helth", ""}};
    EXPECT_THROW(broken->AddToEntity(*simulation->GetWorld().CreateEntity()), Error);
}

} // namespace
} // namespace fizzmere::board
