#include "tests/support/StandInAbTests.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "engine/storage/Files.h"
#include "liveops/ab_tests/ShopCoinPacksTest.h"
#include "tests/support/EngineTest.h"

namespace fizzmere {

namespace {

using namespace testing;
using StandInAbTestsTest = EngineTest;

Ref<JsonMap> Supporting(const std::string& hash)
{
    return JsonMap::Of({{"supportedHashes", JsonList::Of({hash})}});
}

TEST_F(StandInAbTestsTest, TheSampleAssignsTheGamesCoinPackTestOutsideTheControlGroup)
{
    StandInAbTests tests;
    tests.Load(*ParseJsonMap(Files::ReadText(FIZZMERE_SOURCE_DIR "/tools/backend/schedule.json")), "sample");
    // The hash is computed from the game's own definition, so this fails if the sample schedule
    // and that definition drift apart.
    const std::string hash =
        liveops::ab_tests::ShopCoinPacksDefinition(New<liveops::ab_tests::MetaDataDefinitionGenerator>()).GetTypeId();

    // An unknown hash gets an empty list, not an error.
    EXPECT_EQ(WriteJson(tests.Answer(*Supporting("another"))), R"({"tests":[]})");
    const Ref<JsonList> listed = tests.Answer(*Supporting(hash))->GetList("tests");
    ASSERT_EQ(listed->Count(), 1);
    EXPECT_EQ(listed->GetMap(0)->GetString("definitionHash"), hash);
    EXPECT_FALSE(listed->GetMap(0)->Contains("schema"));
    // The default of true makes a missing control flag fail as well.
    EXPECT_FALSE(listed->GetMap(0)->GetMap("group")->GetBool("control", true));
}

TEST_F(StandInAbTestsTest, RefusesTestsThatCannotBeServedAndNamesTheirSource)
{
    // In turn: an object in place of the list, a number in place of a test, a test without a
    // schema, and a version written as text.
    for (const char* document : {R"({"abTests": {}})", R"({"abTests": [3]})",
                                 R"({"abTests": [{"_id": "a", "definitionVersion": 1, "definitionName": "A",
                                     "group": {}}]})",
                                 R"({"abTests": [{"_id": "a", "definitionVersion": "1", "definitionName": "A",
                                     "schema": "", "group": {}}]})"})
    {
        StandInAbTests tests;
        // The message must start with the source name passed to Load, so that a bad file can be
        // found.
        EXPECT_THAT([&] { tests.Load(*ParseJsonMap(document), "plan.json"); },
                    ThrowsMessage<Error>(StartsWith("plan.json")))
            << document;
    }
}

} // namespace

} // namespace fizzmere
