/*
 * Encodes and decodes cloud records through JsonSerializer and compares them with literal JSON,
 * which pins the names, defaults and number formats used on the wire. Written records are compared
 * as whole strings, so the order of members counts too. Decoded records come from Read, and the
 * tests look at single members, asserting that optional parts exist before reaching into them.
 */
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

    // What counts is whether a member was set, not its value: false is written, and emplace turns
    // the null list into an empty one. pushEnabled is assigned first here but still written after
    // friendIds.
    parameters.user->pushEnabled = false;
    parameters.user->friendIds.emplace();
    EXPECT_EQ(JsonSerializer::Encode(parameters), R"({"user":{"externalId":"x","friendIds":[],"pushEnabled":false}})");

    EXPECT_EQ(JsonSerializer::Encode(GenericTournamentJoinParameters{{"f"}}), R"({"featureId":"f"})");
    EXPECT_EQ(JsonSerializer::Encode(TournamentJoinParameters{TournamentTypeEnum::Gold}), R"({"tournamentType":3})");
}

TEST_F(WireRecords, EnumerationsAreReadByNameOrNumber)
{
    // An unknown name and an unknown number end differently: "Nope" becomes -2, while 7 becomes 0.
    // The number -1 is kept.
    const std::pair<std::string, int> cases[] = {{R"("Presented")", 1}, {R"("Nope")", -2}, {"7", 0}, {"-1", -1}};
    for (const auto& [json, value] : cases)
        EXPECT_EQ(Read<TournamentPresentResult>(R"({"presentResult":)" + json + "}").presentResult,
                  PresentResultEnum{value});

    EXPECT_EQ(Read<TeamDTO>(R"({"type":"closed"})").type, TypeEnum::closed);
    // An unknown name falls back to open here, so a team type the client does not know reads as an
    // open team.
    EXPECT_EQ(Read<TeamDTO>(R"({"type":"secret"})").type, TypeEnum::open);
}

TEST_F(WireRecords, KeysAreExactAndNumbersKeepTheirRange)
{
    // An "_id" does not fill the id of this record, although the tournament entries below are read
    // from that very key.
    EXPECT_FALSE(Read<FeatureDTO>(R"({"_id":"a"})").id);
    EXPECT_EQ(Read<AssetBundleDTO>(R"({"url":"a","URL":"b"})").url, "b");
    // 5000000000 lies above 4294967295, the largest unsigned 32-bit number, so the id needs a
    // wider member.
    EXPECT_EQ(Read<TournamentPresentResult>(R"({"returnCode":0,"tournamentId":5000000000})").tournamentId, 5000000000);
    EXPECT_EQ(Read<InventoryItemDTO>(R"({"amount":2.5})").amount, 2.5);
    EXPECT_EQ(Read<TeamUserDTO>(R"({"userName":"Tom","helps":2})").userName, "Tom");
}

TEST_F(WireRecords, TournamentAnswersOfBothOwnersCarryTheEntryTheCompetitorsAndTheirOwnFields)
{
    const auto user = Read<GenericTournamentStatusResult>(
        R"({"featureId":"f","entry":{"_id":"e","user":"u","device":"d","tournamentId":7},)"
        R"("competitors":{"entries":[{"_id":"c","user":"v"}]},"rawCompetitors":{"entries":[]},"endAt":99})");
    EXPECT_EQ(user.featureId, "f");
    ASSERT_TRUE(user.entry);
    EXPECT_EQ(user.entry->user, "u");
    EXPECT_EQ(user.entry->device, "d");
    EXPECT_EQ(user.entry->tournamentId, 7);
    ASSERT_TRUE(user.competitors && user.competitors->entries);
    EXPECT_EQ(user.competitors->entries->at(0).user, "v");
    ASSERT_TRUE(user.rawCompetitors);
    EXPECT_EQ(user.endAt, 99);

    const auto profile = Read<GenericTournamentProfileStatusResult>(
        R"({"entry":{"_id":"e","profile":"p","tournamentTier":2},"competitors":{"entries":[{"profile":"q"}]},)"
        R"("rawCompetitors":{"entries":[{"profile":"r"}]},"endAt":5})");
    ASSERT_TRUE(profile.entry);
    EXPECT_EQ(profile.entry->profile, "p");
    EXPECT_EQ(profile.entry->tournamentTier, 2);
    ASSERT_TRUE(profile.competitors && profile.competitors->entries);
    EXPECT_EQ(profile.competitors->entries->at(0).profile, "q");
    ASSERT_TRUE(profile.rawCompetitors && profile.rawCompetitors->entries);
    EXPECT_EQ(profile.rawCompetitors->entries->at(0).profile, "r");
    EXPECT_EQ(profile.endAt, 5);

    // One text serves both owners, since its entry names neither a user nor a profile.
    // presentResult arrives as the number 1 here, not as a name.
    const std::string present = R"({"featureId":"f","entry":{"_id":"e"},"presentResult":1})";
    EXPECT_EQ(Read<GenericTournamentPresentResult>(present).presentResult, PresentResultEnum{1});
    EXPECT_EQ(Read<GenericTournamentPresentResult>(present).entry->id, "e");
    EXPECT_EQ(Read<GenericTournamentProfilePresentResult>(present).presentResult, PresentResultEnum{1});
    EXPECT_EQ(Read<GenericTournamentProfilePresentResult>(present).featureId, "f");
}

} // namespace
} // namespace fizzmere::cloud
