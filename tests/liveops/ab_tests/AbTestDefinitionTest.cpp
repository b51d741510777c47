/*
 * Checks how a metadata type is turned into a schema string and how that string enters a test
 * definition's type id. The suite registers small sample types in the global registry, then
 * compares generated schemas with literal text and type ids with fixed hashes. A changed schema
 * format, version or name shows up as a different id.
 */
#include "liveops/ab_tests/AbTestDefinition.h"

#include "core/Error.h"
#include "core/json/JsonSerializable.h"
#include "core/types/TypeRegistry.h"
#include "liveops/ab_tests/LevelRushRewardsTest.h"
#include "liveops/ab_tests/ShopCoinPacksTest.h"
#include "liveops/ab_tests/StoreBundlesTest.h"
#include "tests/support/EngineTest.h"
#include "tests/support/StandInAbTests.h"

namespace fizzmere::liveops::ab_tests {

namespace {

using namespace testing;

struct Part
{
    std::string name;
    int count = 0;
};

struct PartsMetaData : AbTestMetaData
{
    // Registered under the key "Parts"; as a list of a class, it makes the generator also walk the
    // entries of Part.
    std::vector<Part> parts;
    // Its JSON key is "Name", not the member's name, so it collides with the key of Part::name and
    // exercises the order of equal keys.
    std::string title;
    // Registered as a field without a JSON key, so it must not appear in the schema.
    int hidden = 0;
};

struct TwoKeysMetaData : AbTestMetaData
{
    int count = 0;
};

struct FlagMetaData : AbTestMetaData
{
    bool enabled = false;
};

struct LimitMetaData : AbTestMetaData
{
    std::optional<int> limit;
};

class Definitions : public EngineTest
{
public:
    static void SetUpTestSuite();
};

void Definitions::SetUpTestSuite()
{
    TypeModule& module = TypeRegistry::Global().Module("Test");
    module.Add<Part>("Samples.Part").Json("Name", &Part::name).Json("Count", &Part::count);
    module.Add<PartsMetaData>("Samples.PartsMetaData")
        .Base<AbTestMetaData>()
        .Json("Parts", &PartsMetaData::parts)
        .Json("Name", &PartsMetaData::title)
        .Field("hidden", &PartsMetaData::hidden);
    // Two keys on one field are accepted at registration; the error comes when the definition is
    // generated.
    module.Add<TwoKeysMetaData>("Samples.TwoKeysMetaData")
        .Base<AbTestMetaData>()
        .Field("count", &TwoKeysMetaData::count, JsonSerializable{"a"}, JsonSerializable{"b"});
    module.Add<FlagMetaData>("Samples.FlagMetaData").Base<AbTestMetaData>().Json("Enabled", &FlagMetaData::enabled);
    module.Add<LimitMetaData>("Samples.LimitMetaData").Base<AbTestMetaData>().Json("Limit", &LimitMetaData::limit);
}

std::string DefinitionOf(const Type& type)
{
    return MetaDataDefinitionGenerator().GetDefinition(type);
}

TEST_F(Definitions, TheLevelRushRewardsSchemaIsItsFiveEntriesSortedByKey)
{
    // Each entry reads type, key, value type, each followed by a dash. Sorting by key gives
    // Amount, Items, LevelIndex, Rewards, Type, so entries of different classes are interleaved. A
    // list is written as List`1 without its element type, whose own entries are present instead.
    const std::string schema = "ItemAmount-Amount-Int32-Reward-Items-List`1-Reward-LevelIndex-Int32-"
                               "LevelRushRewardsTestMetaData-Rewards-List`1-ItemAmount-Type-String-";
    EXPECT_EQ(DefinitionOf(TypeOf<LevelRushRewardsTestMetaData>()), schema);
    EXPECT_EQ(LevelRushRewardsDefinition(New<MetaDataDefinitionGenerator>()).GetTypeId(),
              "facadc766005735f3c890bf306b80db6ad4f39ad01b247b81a7ee3196d8cdc2d");
}

TEST_F(Definitions, ATypeIdHashesTheVersionTheNameAndTheSchema)
{
    const auto generator = New<MetaDataDefinitionGenerator>();
    EXPECT_EQ(DefinitionOf(TypeOf<AbTestMetaData>()), "");
    EXPECT_EQ(ShopCoinPacksDefinition(generator).GetTypeId(),
              "9a5e1a896b61eebb253e16c58fe59d486f23303eaedb732af91290507aea9d8e");
    EXPECT_EQ(StoreBundlesDefinition(generator).GetTypeId(),
              "4ae42117fa231ae1c29063c8190ff4d35c364f723805ee59005fef30dba412b6");

    // The stand-in backend computes the same hash with its own code.
    const LevelRushRewardsDefinition levelRush(generator);
    EXPECT_EQ(levelRush.GetTypeId(), StandInAbTests::DefinitionHash(
                                         1, "LeveRushRewards", DefinitionOf(TypeOf<LevelRushRewardsTestMetaData>())));
    // The same name with version 2 must give another hash, which shows that the version takes part
    // in the id.
    EXPECT_NE(StandInAbTests::DefinitionHash(2, "ShopCoinPacks", ""), ShopCoinPacksDefinition(generator).GetTypeId());
}

// The sorted keys are Count, Name, Name, Parts. The sort has to be stable for the two Name entries
// to keep their order.
TEST_F(Definitions, AListOfAClassGivesTheClassEntriesFirstAndEqualKeysKeepTheOrderOfTheWalk)
{
    // "Name" twice: the part's, reached first through the list, stays ahead of the metadata's own.
    EXPECT_EQ(DefinitionOf(TypeOf<PartsMetaData>()),
              "Part-Count-Int32-Part-Name-String-PartsMetaData-Name-String-PartsMetaData-Parts-List`1-");

    // Other registered types go by the last part of their names.
    EXPECT_EQ(DefinitionOf(TypeOf<FlagMetaData>()), "FlagMetaData-Enabled-Boolean-");
}

TEST_F(Definitions, AMemberWithTwoKeysOrOfAnUnregisteredTypeFails)
{
    // The message names the registered field, count, and not either of its keys a and b.
    EXPECT_THAT([] { DefinitionOf(TypeOf<TwoKeysMetaData>()); },
                ThrowsMessage<Error>(StrEq("Found more than one usage of JsonSerializable on property count")));
    EXPECT_THAT([] { DefinitionOf(TypeOf<LimitMetaData>()); }, ThrowsMessage<Error>(HasSubstr("optional<int>")));
}

} // namespace

} // namespace fizzmere::liveops::ab_tests
