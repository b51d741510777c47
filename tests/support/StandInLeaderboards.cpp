/*
 * Works out the friends' scores from fixed numbers and the elapsed time, and stores only the
 * users' own bests, in a map by user and leaderboard. Submit writes that map and Get reads it
 * through Best, with the mutex held for each access. Get merges both kinds of score into sorted
 * lists. The caller passes the elapsed seconds, so no clock is read here.
 */
#include "tests/support/StandInLeaderboards.h"

#include <algorithm>

namespace fizzmere {

namespace {

constexpr int RiseEverySeconds = 20 * 60;
constexpr int RiseStep = 250;
constexpr int RiseLimit = 2000;

Ref<JsonMap> ScoreEntry(int score, const std::string& userId, int leaderboard)
{
    return JsonMap::Of({{"score", score}, {"userId", userId}, {"leaderboard", leaderboard}});
}

} // namespace

const std::vector<StandInLeaderboards::Friend>& StandInLeaderboards::Friends()
{
    static const std::vector<Friend> friends{{"standin-friend-1", "Mira Holt"},
                                             {"standin-friend-2", "Theo Brandt"},
                                             {"standin-friend-3", "Juno Park"},
                                             {"standin-friend-4", "Otto Lindqvist"}};
    return friends;
}

// Friend 1 on leaderboard 5 starts at 1200 + 700 + 130 * 2 = 2160, as (35 + 3) % 9 is 2. After
// 3,600 seconds three rises make that 2910. The eighth rise reaches the limit, and negative
// seconds count as 0.
int StandInLeaderboards::FriendBest(int friendIndex, int leaderboard, std::int64_t seconds)
{
    const int start = 1200 + 700 * friendIndex + 130 * ((leaderboard * 7 + friendIndex * 3) % 9);
    const std::int64_t rises = std::max<std::int64_t>(seconds, 0) / RiseEverySeconds;
    return start + static_cast<int>(std::min<std::int64_t>(rises * RiseStep, RiseLimit));
}

Ref<JsonMap> StandInLeaderboards::GetFriends()
{
    const auto friends = New<JsonList>();
    for (const Friend& player : Friends())
        friends->Add(JsonMap::Of({{"_id", player.id},
                                  {"externalId", "external-" + player.id},
                                  {"displayName", player.displayName},
                                  {"accountType", "test"}}));
    return JsonMap::Of({{"friends", friends}, {"settings", New<JsonList>()}});
}

Ref<JsonMap> StandInLeaderboards::Submit(const std::string& userId, const JsonMap& request)
{
    const Ref<JsonMap> score = request.GetMap("score");
    if (!score)
        return JsonMap::Of({{"returnCode", -2}, {"errorInfo", "No score"}});
    const int leaderboard = score->GetInt("leaderboard");
    const std::lock_guard lock(mutex);
    // The map inserts 0 for a first submission, so a negative first score is kept and answered as
    // 0. The answer carries the kept best, which can be higher than the score just sent.
    int& best = bests[{userId, leaderboard}];
    best = std::max(best, score->GetInt("score"));
    return JsonMap::Of({{"score", ScoreEntry(best, userId, leaderboard)}});
}

Ref<JsonMap> StandInLeaderboards::Get(const std::string& userId, const JsonMap& request, std::int64_t seconds) const
{
    const int asked = request.GetInt("leaderboard");
    const auto lists = New<JsonMap>();
    for (const int leaderboard : {asked, asked + 1})
    {
        std::vector<std::pair<int, std::string>> entries;
        for (int i = 0; i < std::ssize(Friends()); ++i)
            entries.emplace_back(FriendBest(i, leaderboard, seconds), Friends()[i].id);
        // Best locks the mutex itself and std::mutex is not recursive, so Get must not hold it
        // here.
        if (const auto own = Best(userId, leaderboard))
            entries.emplace_back(*own, userId);
        // The stable sort keeps equal scores in the order added: friends in their own order, then
        // the user.
        std::ranges::stable_sort(entries, std::ranges::greater{}, &std::pair<int, std::string>::first);

        const auto list = New<JsonList>();
        for (const auto& [score, id] : entries)
            list->Add(ScoreEntry(score, id, leaderboard));
        lists->Set(std::to_string(leaderboard), list);
    }
    return JsonMap::Of({{"scores", lists}});
}

std::optional<int> StandInLeaderboards::Best(const std::string& userId, int leaderboard) const
{
    const std::lock_guard lock(mutex);
    const auto best = bests.find({userId, leaderboard});
    return best == bests.end() ? std::nullopt : std::optional(best->second);
}

} // namespace fizzmere
