/*
 * Feeds small JSON texts through Resources::Override in place of asset files, then loads them as
 * Level or GateAsset and checks what the loader made of them. The override uses the file name with
 * its extension, while loading uses the bare name. The first test covers a well-formed level, the
 * second how a load fails, and the third which stubs of a gate yield metadata.
 */
#include "level/data/Level.h"

#include "core/Error.h"
#include "engine/resources/Resources.h"
#include "level/data/LevelCollection.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::level {
namespace {

using testing::HasSubstr;
using LevelTest = EngineTest;

TEST_F(LevelTest, ItLoadsFromAnAsset)
{
    Resources::Override("Tiny.asset", R"({
        "class": "Fizzmere.Level",
        "layout": {"rows": [". b+Cage"]},
        "elements": [["Cell", {"BoardPosition": {"y": 1}}]],
        "collectGoals": [[["Wafer", {"Colorable": {"Color": 2}}], 15, 5]],
        "defaultSpawnTypes": [["Rat", -1], ["", 1]],
        "additionalSpawnTypes": [["Donut", 0]],
        "backgroundTextures": [["Wall", "Tiles"]],
        "tutorial": {"character": "Pumble", "steps": [{"activeCells": [[0, 0]], "boosterId": "BoosterBomb"}]}})");
    const auto level = Resources::Require<Level>("Tiny");

    std::string ids;
    for (const Level::Element& element : level->elements)
        ids += element.id + " ";
    // The ids come from both the layout row and the elements list, so one string comparison pins
    // their number and their order.
    EXPECT_EQ(ids, "Cell Wafer Cage Cell ");
    EXPECT_EQ(level->collectGoals[0].type, WaferType(board::ColorType::Blue));
    // The goal entry holds 15 and 5, and Hard asks for their sum, 20.
    EXPECT_EQ(level->collectGoals[0].GetGoal(LevelDifficulty::Hard), 20);
    // Both default entries are left out and only the additional one remains, so a 0 does not
    // exclude a type.
    ASSERT_EQ(level->IterateSpawnTypes().size(), 1u);
    EXPECT_EQ(level->IterateSpawnTypes()[0].type.id, "Donut");
    EXPECT_EQ(level->GetBackgroundTextureNameForType("Wall"), "Tiles");
    // A type without an entry gives an empty name, not an error.
    EXPECT_EQ(level->GetBackgroundTextureNameForType("Ground"), "");
    EXPECT_EQ(level->tutorial.steps.at(0).boosterId, player_state::InventoryItem::BoosterBomb);
}

TEST_F(LevelTest, AMalformedFileIsNamed)
{
    // The cases break in different ways: a word where a number belongs, a threshold list of one
    // entry, and text that ends inside an array.
    for (const std::string fields : {R"("Moves": "many"})", R"("StarThresholds": [1]})", R"("elements": [)"})
    {
        Resources::Override("Broken.asset", R"({"class": "Fizzmere.Level", )" + fields);
        EXPECT_THAT([] { Resources::Load<Level>("Broken"); }, testing::ThrowsMessage<Error>(HasSubstr("Broken")));
    }
}

TEST_F(LevelTest, OnlyMetadataClassesAreBuiltFromAStub)
{
    Resources::Override("Gate.asset", R"({"class": "GateAsset", "levelStubs": [
        {"metaClassType": "GateMetaData", "metaDataAsJson": {"gateIndex": 2, "levelCount": 3}},
        {"metaClassType": "NormalLevelMetaData", "metaDataAsJson": {"difficulty": 2}},
        {"metaClassType": "Health", "metaDataAsJson": {"Hitpoints": "throws if it is read"}},
        {"metaClassType": "Nothing"},
        {}]})");
    const auto gate = Resources::Require<GateAsset>("Gate");

    EXPECT_EQ(Cast<GateMetaData>(gate->GetLevelMetaData(0))->levelCount, 3);
    EXPECT_EQ(gate->GetLevelMetaData(0), gate->GetLevelMetaData(0));
    EXPECT_EQ(Cast<NormalLevelMetaData>(gate->GetLevelMetaData(1))->difficulty, LevelDifficulty::Hard);
    // Stubs 2 to 4 give null. For Health the class must be refused before its JSON is applied,
    // since reading that JSON would throw.
    for (int index = 2; index < gate->NumberOfAvailableLevels(); ++index)
        EXPECT_FALSE(gate->GetLevelMetaData(index));
}

} // namespace
} // namespace fizzmere::level
