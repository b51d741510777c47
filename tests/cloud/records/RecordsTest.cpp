#include "cloud/records/AssetBundleRecords.h"
#include "cloud/records/FeatureRecords.h"
#include "cloud/records/GenericTournamentRecords.h"
#include "cloud/records/TeamHelpRecords.h"
#include "cloud/records/TeamRecords.h"
#include "core/types/TypeRegistry.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::cloud {
namespace {

using runtime::JsonSerializer;
using WireRecords = EngineTest;

template <class Record>
Record Read(std::string_view json)
{
    return JsonSerializer::Decode<Record>(json).value();
}

TEST_F(WireRecords, AbsentListsAreNullAndOtherAbsentMembersLeftOut)
{
    CreateOrUpdateUserParameters parameters{UserInformationDTO{.externalId = "x"}};
    EXPECT_EQ(JsonSerializer::Encode(parameters), R"({"user":{"externalId":"x","friendIds":null}})");

    parameters.user->pushEnabled = false;
    parameters.user->friendIds.emplace();
    EXPECT_EQ(JsonSerializer::Encode(parameters), R"({"user":{"externalId":"x","friendIds":[],"pushEnabled":false}})");

    EXPECT_EQ(JsonSerializer::Encode(GenericTournamentJoinParameters{{"f"}}), R"({"featureId":"f"})");
    EXPECT_EQ(JsonSerializer::Encode(TournamentJoinParameters{TournamentTypeEnum::Gold}), R"({"tournamentType":3})");
}

TEST_F(WireRecords, EnumerationsAreReadByNameOrNumber)
{
    const std::pair<std::string, int> cases[] = {{R"("Presented")", 1}, {R"("Nope")", -2}, {"7", 0}, {"-1", -1}};
    for (const auto& [json, value] : cases)
        EXPECT_EQ(Read<TournamentPresentResult>(R"({"presentResult":)" + json + "}").presentResult,
                  PresentResultEnum{value});

    EXPECT_EQ(Read<TeamDTO>(R"({"type":"closed"})").type, TypeEnum::closed);
    EXPECT_EQ(Read<TeamDTO>(R"({"type":"secret"})").type, TypeEnum::open);
}

TEST_F(WireRecords, KeysAreExactAndNumbersKeepTheirRange)
{
    EXPECT_FALSE(Read<FeatureDTO>(R"({"_id":"a"})").id);
    EXPECT_EQ(Read<AssetBundleDTO>(R"({"url":"a","URL":"b"})").url, "b");
    EXPECT_EQ(Read<TournamentPresentResult>(R"({"returnCode":0,"tournamentId":5000000000})").tournamentId, 5000000000);
    EXPECT_EQ(Read<InventoryItemDTO>(R"({"amount":2.5})").amount, 2.5);
    EXPECT_EQ(Read<TeamUserDTO>(R"({"userName":"Tom","helps":2})").userName, "Tom");
}

} // namespace
} // namespace fizzmere::cloud
