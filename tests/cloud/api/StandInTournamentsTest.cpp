/*
 * Plays through tournaments that repeat in periods of 1800 seconds, one for each of three ranks.
 * The clock is passed into the calls, so a test moves through a period by choosing offsets. A
 * player joins one tournament a period, submits scores until its end and then has the result
 * presented once. The tournaments object remembers joins, scores and presentations, while the
 * other players' scores follow from the time.
 */
#include "tests/support/StandInTournaments.h"

#include "core/json/JsonText.h"

#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace fizzmere {

namespace {

using Clock = StandInTournaments::Clock;

constexpr std::int64_t start = 1'000'000;
const StandInTournaments::Caller me{"device-me", ""};

Clock At(std::int64_t secondsFromStart)
{
    return {start, start + secondsFromStart};
}

// An id is rank * 10000000 + period, so the remainder gives the period: 20000001 is rank 2 in
// period 1. Ids of three ranks fit an int.
Ref<JsonMap> Reference(std::int64_t tournamentId)
{
    return JsonMap::Of(
        {{"periodId", static_cast<int>(tournamentId % 10000000)}, {"tournamentId", static_cast<int>(tournamentId)}});
}

/// "device:dots" of each entry, in answer order.
std::vector<std::string> Entries(const JsonMap& answer)
{
    std::vector<std::string> entries;
    for (const Any& item : answer.GetList("entries")->Items())
    {
        const Ref<JsonMap> entry = AsJsonMap(item);
        // Counts the scores and leaves out the points, so a test can follow how many dots a player
        // has.
        entries.push_back(fmt::format("{}:{}", entry->GetString("deviceId"), entry->GetMap("scores")->Count()));
    }
    return entries;
}

TEST(StandInTournaments, APeriodHasATournamentPerRankThatClosesBeforeItsEnd)
{
    StandInTournaments tournaments;
    const Ref<JsonMap> open = tournaments.Status(me, At(100));
    EXPECT_EQ(open->GetInt("periodId"), 1);
    EXPECT_EQ(open->GetInt("tournamentId"), 0);
    // Both values are seconds left, not times. At 100 the period has 1700 to go, and joining
    // closes 300 seconds before the end, at 1500.
    EXPECT_EQ(open->GetInt("ends"), 1700);
    EXPECT_EQ(open->GetInt("closes"), 1400);

    const Ref<JsonMap> joined = tournaments.Join(*JsonMap::Of({{"tournamentType", 2}}), me, At(100));
    EXPECT_EQ(joined->GetInt("tournamentId"), 20000001);
    EXPECT_EQ(Entries(*joined).front(), "device-me:0");
    EXPECT_EQ(Entries(*joined).size(), 10u);
    EXPECT_EQ(tournaments.Status(me, At(200))->GetInt("tournamentId"), 20000001);
    // A second join in the period ignores the requested rank 3 and answers with the tournament of
    // rank 2.
    EXPECT_EQ(tournaments.Join(*JsonMap::Of({{"tournamentType", 3}}), me, At(200))->GetInt("tournamentId"), 20000001)
        << "one tournament a period";

    const StandInTournaments::Caller late{"device-late", ""};
    // One second after joining has closed, though the period still runs. The next line fails for
    // another reason: there is no rank 4.
    EXPECT_EQ(tournaments.Join(*JsonMap::Of({{"tournamentType", 1}}), late, At(1501))->GetInt("returnCode"), -1);
    EXPECT_EQ(tournaments.Join(*JsonMap::Of({{"tournamentType", 4}}), late, At(10))->GetInt("returnCode"), -1);

    // Second 1800 already belongs to period 2, where the player has not joined yet, so the id is 0
    // again.
    const Ref<JsonMap> next = tournaments.Status(me, At(1800));
    EXPECT_EQ(next->GetInt("periodId"), 2);
    EXPECT_EQ(next->GetInt("tournamentId"), 0);
}

TEST(StandInTournaments, TheStandInsScoreAsThePeriodGoesOn)
{
    StandInTournaments tournaments;
    const std::int64_t gold = StandInTournaments::TournamentIdOf(3, 1);
    EXPECT_THAT(Entries(*tournaments.Get(*Reference(gold), At(0))), testing::Each(testing::EndsWith(":0")));
    // The fastest player has a dot every 1800 / 8.4 seconds, the slowest one every 600.
    const Ref<JsonMap> later = tournaments.Get(*Reference(gold), At(650));
    // At 650 the slowest player has 650 / 600, rounded down to 1 dot, and the fastest 650 / 214.3,
    // rounded down to 3.
    EXPECT_EQ(Entries(*later).front(), "standin-device-1:1");
    EXPECT_EQ(Entries(*later).back(), "standin-device-9:3");
    const Ref<JsonMap> ended = tournaments.Get(*Reference(gold), At(5000));
    // Scoring stops with the period and at six dots: the fastest would reach 8 in 1800 seconds but
    // has 6, and the slowest has 3.
    EXPECT_EQ(Entries(*ended).back(), "standin-device-9:6");
    EXPECT_EQ(Entries(*ended).front(), "standin-device-1:3");
    EXPECT_EQ(ended->GetList("users")->Count(), 6u);
    EXPECT_EQ(AsJsonMap(ended->GetList("users")->Items()[0])->GetString("displayName"), "Ada Quill");

    for (int rank = 1; rank <= 3; ++rank)
        for (int player = 1; player <= 9; ++player)
            for (int dot = 0; dot < 6; ++dot)
            {
                const int points = StandInTournaments::StandInPoints(4, rank, player, dot);
                // The range moves up by 1000 a rank: 2000 to 6999 points in rank 1, 4000 to 8999
                // in rank 3.
                EXPECT_GE(points, 2000 + (rank - 1) * 1000);
                EXPECT_LT(points, 7000 + (rank - 1) * 1000);
            }
}

TEST(StandInTournaments, SubmitsKeepTheBestUntilTheEndAndTheResultIsPresentedOnce)
{
    StandInTournaments tournaments;
    tournaments.Join(*JsonMap::Of({{"tournamentType", 1}}), me, At(0));
    const std::int64_t bronze = StandInTournaments::TournamentIdOf(1, 1);
    // Sends one score for one dot, which the request calls "leaderboard", at a chosen time.
    const auto submit = [&](int dot, int score, std::int64_t at) {
        const Ref<JsonMap> request = Reference(bronze);
        request->Set("score", JsonMap::Of({{"score", score}, {"leaderboard", dot}}));
        return tournaments.Submit(*request, me, At(at));
    };
    submit(0, 1200, 10);
    submit(0, 800, 20);
    submit(1, 500, 30);
    submit(2, 9000, 1801);
    // Dot 0 keeps 1200 over the later 800. Dot 2 is absent because its score came at 1801, after
    // the end.
    EXPECT_EQ(tournaments.ScoresOf("device-me", bronze), (std::map<int, int>{{0, 1200}, {1, 500}}));
    // A score that does not beat the best is still answered with success.
    EXPECT_EQ(submit(0, 1, 40)->GetInt("returnCode"), 0);

    // Asking during the period gives 0 and does not use up the presentation. After the end the
    // first request gives 1 and later ones 2; a device that did not join gets -1.
    EXPECT_EQ(tournaments.Present(*Reference(bronze), me, At(100))->GetInt("presentResult"), 0);
    const Ref<JsonMap> first = tournaments.Present(*Reference(bronze), me, At(1900));
    EXPECT_EQ(first->GetInt("presentResult"), 1);
    EXPECT_EQ(first->GetInt("ends"), 0);
    EXPECT_EQ(tournaments.Present(*Reference(bronze), me, At(1900))->GetInt("presentResult"), 2);
    EXPECT_EQ(tournaments.Present(*Reference(bronze), {"device-other", ""}, At(1900))->GetInt("presentResult"), -1);

    tournaments.Join(*JsonMap::Of({{"tournamentType", 1}}), me, At(1810));
    // Marks the result of period 2 as presented in advance, so even the first request after its
    // end answers 2.
    tournaments.MarkPresented("device-me", StandInTournaments::TournamentIdOf(1, 2));
    EXPECT_EQ(tournaments.Present(*Reference(StandInTournaments::TournamentIdOf(1, 2)), me, At(3700))
                  ->GetInt("presentResult"),
              2);
}

} // namespace

} // namespace fizzmere
