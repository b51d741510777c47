/*
 * Plays races against simulated rivals without a server or real waiting. The clock is an argument
 * of the calls, so a test picks the moment of each step and may even go back in time. A player
 * joins a group, submits progress until the end and then collects the result once; the races
 * object keeps groups and progress between the calls, so each test makes its own.
 */
#include "tests/support/StandInRaces.h"

#include <gtest/gtest.h>

#include <set>

namespace fizzmere {

namespace {

using Clock = StandInRaces::Clock;

// An arbitrary origin in seconds; the tests give times as offsets from it.
constexpr std::int64_t start = 1'000'000;
const StandInRaces::Caller me{"device-me", "user-me"};

// A clock is a pair of start and current time. The end of a race follows from the first, the
// rivals' progress from the second.
Clock At(std::int64_t secondsFromStart)
{
    return {start, start + secondsFromStart};
}

/// "dash-1" runs from the start for 1800 seconds; no other id is known.
StandInRaces Dashes()
{
    // The callback gives the end of a race, or nullopt for an unknown id, which makes Join fail.
    // "from" is the clock's start and not the time of joining: a join at 100 still ends at start +
    // 1800.
    return StandInRaces(StandInRaces::LevelDash(), [](const std::string& id, std::int64_t from) {
        return id == "dash-1" ? std::optional<std::int64_t>(from + 1800) : std::nullopt;
    });
}

// Carries the same number as "level" and "levelId". Calls that only ask for a state leave it at 0.
Ref<JsonMap> Request(int level = 0)
{
    return JsonMap::Of({{"featureId", "dash-1"}, {"level", level}, {"levelId", level}});
}

// Entry 0 is the player and the rivals follow, so loops over rivals start at 1.
std::vector<int> Levels(const JsonMap& answer)
{
    std::vector<int> levels;
    for (const Any& item : answer.GetMap("competitors")->GetList("entries")->Items())
        levels.push_back(AsJsonMap(item)->GetInt("maxLevel"));
    return levels;
}

TEST(StandInRaces, AJoinFormsAGroupWhoseRivalsMoveOnTheClock)
{
    StandInRaces races = Dashes();
    const Ref<JsonMap> joined = races.Join(*Request(12), me, At(100));
    ASSERT_EQ(joined->GetInt("returnCode"), 0);
    EXPECT_EQ(joined->GetString("featureId"), "dash-1");
    EXPECT_EQ(joined->Get("endAt").Get<std::int64_t>(), start + 1800);

    const Ref<JsonMap> entry = joined->GetMap("entry");
    EXPECT_EQ(entry->GetString("deviceId"), "device-me");
    EXPECT_EQ(entry->GetString("userId"), "user-me");
    // The id is beyond 32 bits, so it has to be read as a 64-bit integer; GetInt has no room for
    // it.
    EXPECT_GT(entry->Get("tournamentId").Get<std::int64_t>(), std::int64_t{1} << 32);
    EXPECT_FALSE(entry->Contains("stars"));
    EXPECT_EQ(Levels(*joined), std::vector<int>(10, 12)) << "the player and nine rivals start where the player is";

    // Rivals without a user have no name; the others have one each.
    const Ref<JsonList> users = joined->GetMap("competitors")->GetList("users");
    EXPECT_EQ(users->Count(), 6u);
    std::set<std::string> names;
    for (const Any& user : users->Items())
        names.insert(AsJsonMap(user)->GetString("displayName"));
    EXPECT_EQ(names.size(), 6u);
    EXPECT_NE(names.begin()->find(' '), std::string::npos);

    // Ten minutes after the join at 100. By then each rival has left level 12, the level they all
    // started from.
    const std::vector<int> later = Levels(*races.Status(*Request(), me, At(700)));
    for (std::size_t i = 1; i < later.size(); ++i)
        EXPECT_GT(later[i], 12) << "rival " << i << " moves within ten minutes";
    EXPECT_NE(Levels(*races.Status(*Request(), me, At(1300))), later);
    // Times past the end count as the end, so 5000 gives the same levels as 1800.
    EXPECT_EQ(Levels(*races.Status(*Request(), me, At(5000))), Levels(*races.Status(*Request(), me, At(1800))))
        << "nobody moves after the end";

    EXPECT_EQ(races.Join(*Request(40), me, At(200))->GetMap("entry")->Get("tournamentId").Get<std::int64_t>(),
              entry->Get("tournamentId").Get<std::int64_t>())
        << "a second join answers the same group";
    // The level of a repeated join is ignored too: 40 is sent, and the 12 of the first join stays.
    EXPECT_EQ(races.Join(*Request(40), me, At(200))->GetMap("entry")->GetInt("maxLevel"), 12);
}

TEST(StandInRaces, SubmissionsRaiseTheLevelUntilTheEnd)
{
    StandInRaces races = Dashes();
    races.Join(*Request(12), me, At(0));
    EXPECT_EQ(races.Submit(*Request(14), me, At(10))->GetMap("entry")->GetInt("maxLevel"), 14);
    // A lower level is accepted but does not replace the best one, so 14 stays.
    EXPECT_EQ(races.Submit(*Request(13), me, At(20))->GetMap("entry")->GetInt("maxLevel"), 14);
    // The end is exclusive: at second 1800 the race is over. The submission still gets an entry
    // back, but its 20 no longer counts.
    EXPECT_EQ(races.Submit(*Request(20), me, At(1800))->GetMap("entry")->GetInt("maxLevel"), 14);
    EXPECT_EQ(races.LevelAndStarsOf("dash-1", "device-me"), std::pair(14, 0));
}

// The status is -1 without a join, 0 while the race runs, 1 for the first request after the end
// and 2 from then on. Asking therefore changes the state, and a second request cannot repeat the
// 1.
TEST(StandInRaces, TheRewardStatusAnswersOnceAfterTheEnd)
{
    StandInRaces races = Dashes();
    EXPECT_EQ(races.RewardStatus(*Request(), me, At(10))->GetInt("rewardStatus"), -1);
    races.Join(*Request(12), me, At(0));
    EXPECT_EQ(races.RewardStatus(*Request(), me, At(1799))->GetInt("rewardStatus"), 0);
    const Ref<JsonMap> first = races.RewardStatus(*Request(), me, At(1800));
    EXPECT_EQ(first->GetInt("rewardStatus"), 1);
    EXPECT_EQ(Levels(*first).size(), 10u);
    EXPECT_EQ(races.RewardStatus(*Request(), me, At(1900))->GetInt("rewardStatus"), 2);
}

// A return code of -1 covers a status or submission without a join, a join at the very second the
// race ends, and an id that the callback does not know.
TEST(StandInRaces, UnknownEndedAndUnjoinedRacesFail)
{
    StandInRaces races = Dashes();
    EXPECT_EQ(races.Status(*Request(), me, At(0))->GetInt("returnCode"), -1);
    EXPECT_EQ(races.Submit(*Request(3), me, At(0))->GetInt("returnCode"), -1);
    EXPECT_EQ(races.Join(*Request(3), me, At(1800))->GetInt("returnCode"), -1);
    EXPECT_EQ(races.Join(*JsonMap::Of({{"featureId", "dash-2"}, {"level", 3}}), me, At(0))->GetInt("returnCode"), -1);
}

TEST(StandInRaces, StarRacesAddTheStarsSent)
{
    // Here the callback accepts any id. With 14 rivals the group has 15 entries, and rewardKey
    // names the field that carries the reward status.
    StandInRaces races({.rivals = 14, .countsStars = true, .rewardKey = "presentResult"},
                       [](const std::string&, std::int64_t from) { return std::optional<std::int64_t>(from + 1800); });
    races.Join(*Request(7), me, At(0));
    races.Submit(*JsonMap::Of({{"featureId", "dash-1"}, {"stars", 2}, {"levelId", 8}}), me, At(10));
    // Stars add up, 2 + 3 = 5, whereas the level is a maximum. This request has no "levelId", so
    // the 8 sent before stays.
    const Ref<JsonMap> answer = races.Submit(*JsonMap::Of({{"featureId", "dash-1"}, {"stars", 3}}), me, At(20));
    EXPECT_EQ(answer->GetMap("entry")->GetInt("stars"), 5);
    EXPECT_EQ(answer->GetMap("entry")->GetInt("maxLevel"), 8);
    EXPECT_EQ(answer->GetMap("competitors")->GetList("entries")->Count(), 15u);

    const Ref<JsonList> entries = races.Status(*Request(), me, At(900))->GetMap("competitors")->GetList("entries");
    for (std::size_t i = 1; i < entries->Count(); ++i)
    {
        const int stars = entries->GetMap(i)->GetInt("stars");
        // Rivals start at the player's level 7, and each level they gain brings one to three
        // stars. A rival at level 11 has made 4 steps and so holds 4 to 12 stars.
        const int steps = entries->GetMap(i)->GetInt("maxLevel") - 7;
        EXPECT_GE(stars, steps);
        EXPECT_LE(stars, 3 * steps);
        EXPECT_GT(steps, 0);
    }
    EXPECT_EQ(races.RewardStatus(*Request(), me, At(1800))->GetInt("presentResult"), 1);
}

} // namespace

} // namespace fizzmere
