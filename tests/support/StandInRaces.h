#pragma once

#include "core/json/JsonTree.h"
#include "tests/support/StandInCaller.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace fizzmere {

/// One kind of race of the stand-in backend, such as the level dash, on its clock.
///
/// A device's first join of a scheduled instance forms a group: the device and `Rules::rivals` made-up rivals, who
/// start at the level that the join names and with 0 stars. Rival k (from 1) takes one step every `PaceOf(k)` seconds
/// from the join: a level more, and 1 to 3 stars more. Some rivals have users with two-word names, the others none.
/// A submission raises the entry's "maxLevel" to "levelId" and adds its "stars", both only before the end.
///
/// Every answer gives "featureId", "endAt", the caller's "entry" and "competitors" with "entries" and "users". An entry
/// has "userId", "deviceId", "maxLevel", "tournamentId" (the group's, above 2^32) and, when the rules count stars,
/// "stars". A request for an instance that the schedule does not know, a join after the end and a status or submission
/// without a group fail with -1.
class StandInRaces
{
public:
    struct Rules
    {
        /// How many made-up rivals a group has beside the player.
        int rivals = 9;

        /// Entries carry "stars".
        bool countsStars = false;

        /// The member of the reward answer: 0 before the end, -1 without a group, 1 the first time and 2 later.
        std::string rewardKey = "rewardStatus";
    };

    using Caller = StandInCaller;
    using Clock = StandInClock;

    /// The end of a scheduled instance in Unix seconds, from the backend's start; none for an unknown id.
    using EndOf = std::function<std::optional<std::int64_t>(const std::string& featureId, std::int64_t start)>;

    StandInRaces(Rules rules, EndOf endOf);

    static Rules LevelDash() { return {.rivals = 9, .countsStars = false, .rewardKey = "rewardStatus"}; }
    static Rules StarTournament() { return {.rivals = 14, .countsStars = true, .rewardKey = "presentResult"}; }

    /// Seconds between two steps of rival k, from 1: between two and six minutes.
    static std::int64_t PaceOf(int rival);

    /// Stars of rival k's n-th step (from 1): 1 to 3.
    static int StarsOfStep(int rival, std::int64_t step);

    // The game's four calls; each request names its "featureId".
    /// Joins with "level"; a second join of the same device answers its group.
    Ref<JsonMap> Join(const JsonMap& request, const Caller& caller, const Clock& clock);
    Ref<JsonMap> Status(const JsonMap& request, const Caller& caller, const Clock& clock);
    /// "levelId" and, when stars are counted, "stars".
    Ref<JsonMap> Submit(const JsonMap& request, const Caller& caller, const Clock& clock);
    Ref<JsonMap> RewardStatus(const JsonMap& request, const Caller& caller, const Clock& clock);

    /// A joined device's entry as the last answer would give it; none without a group.
    std::optional<std::pair<int, int>> LevelAndStarsOf(const std::string& featureId, const std::string& deviceId) const;

private:
    struct Group
    {
        std::string deviceId;
        std::string userId;
        std::int64_t tournamentId = 0;
        std::int64_t joinedAt = 0;
        std::int64_t endAt = 0;
        int startLevel = 0;
        int maxLevel = 0;
        int stars = 0;
        bool presented = false;
    };

    Group* FindGroup(const std::string& featureId, const std::string& deviceId);
    Ref<JsonMap> Answer(const std::string& featureId, const Group& group, const Clock& clock) const;

    const Rules rules;
    const EndOf endOf;
    mutable std::mutex mutex;

    /// By feature id and device id.
    std::map<std::string, std::map<std::string, Group>> groups;
    std::int64_t groupNumber = 0;
};

} // namespace fizzmere
