#pragma once

#include "core/json/JsonTree.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace fizzmere {

/// The level leaderboards of the stand-in backend. Every user has the same four stand-in friends, whose bests on a
/// level rise by 250 points every 20 minutes of the stand-in's clock, up to 2,000 above where they started.
class StandInLeaderboards
{
public:
    struct Friend
    {
        std::string id;
        std::string displayName;
    };

    static const std::vector<Friend>& Friends();

    /// A friend's best on a level, `seconds` after the stand-in's start.
    static int FriendBest(int friendIndex, int leaderboard, std::int64_t seconds);

    /// "/game/v1/user-settings/get-friends": the four friends, with no settings.
    static Ref<JsonMap> GetFriends();

    /// "/game/v1/leaderboards/submit": keeps the user's best, and answers it.
    Ref<JsonMap> Submit(const std::string& userId, const JsonMap& request);

    /// "/game/v1/leaderboards/get": the asked level and the next, each best first.
    Ref<JsonMap> Get(const std::string& userId, const JsonMap& request, std::int64_t seconds) const;

    /// None when the user has sent nothing for the level.
    std::optional<int> Best(const std::string& userId, int leaderboard) const;

private:
    mutable std::mutex mutex;
    std::map<std::pair<std::string, int>, int> bests;
};

} // namespace fizzmere
