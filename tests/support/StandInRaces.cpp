/*
 * Simulates races without storing any rival: Answer recomputes each rival's level and stars from
 * the group's join time, so the same clock gives the same standings. Join creates a group, Submit
 * changes the player's part of it, and RewardStatus marks its result as presented. These calls and
 * Status take the mutex, find the group by feature and device, and build the reply with Answer
 * while still holding the lock.
 */
#include "tests/support/StandInRaces.h"

#include "tests/support/StandInFailure.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere {

namespace {

constexpr const char* rivalNames[] = {"Greta Holm", "Ivo Brandt", "Lena Moor", "Otto Quist", "Pia Larch",
                                      "Rune Abbot", "Sina Crewe", "Tove Hale", "Uma Reedy",  "Wim Castor"};

/// Every third rival has no user, and so no name.
bool HasUser(int rival)
{
    return rival % 3 != 0;
}

std::string RivalDevice(std::int64_t tournamentId, int rival)
{
    return fmt::format("standin-rival-{}-{}", tournamentId, rival);
}

std::string RivalUser(std::int64_t tournamentId, int rival)
{
    return HasUser(rival) ? fmt::format("standin-rival-user-{}-{}", tournamentId, rival) : std::string();
}

// Consecutive rivals take consecutive names, so ten in a row differ. In the first group, whose id
// is 4294967297, rival 1 gets index 4294967298 % 10 = 8, "Uma Reedy". With 14 rivals the names
// wrap, so rivals 1 and 11 share one.
std::string RivalName(std::int64_t tournamentId, int rival)
{
    return rivalNames[static_cast<std::uint64_t>(tournamentId + rival) % std::size(rivalNames)];
}

} // namespace

StandInRaces::StandInRaces(Rules rules, EndOf endOf) : rules(std::move(rules)), endOf(std::move(endOf)) {}

// Rival 1 steps every 150 seconds, rival 8 every 360 and rival 9 every 120; from rival 10 the
// paces repeat.
std::int64_t StandInRaces::PaceOf(int rival)
{
    return 120 + static_cast<std::int64_t>((rival * 37) % 9) * 30;
}

// A pure function of its arguments, in unsigned arithmetic so that overflow wraps. That lets
// Answer sum the steps afresh each time without a rival's total ever falling. Rival 1 gets 3 stars
// for step 1 and 1 for step 2, so 4 after two steps.
int StandInRaces::StarsOfStep(int rival, std::int64_t step)
{
    const std::uint32_t mixed =
        static_cast<std::uint32_t>(rival) * 2654435761u ^ static_cast<std::uint32_t>(step) * 40503u;
    return 1 + static_cast<int>(mixed % 3);
}

// The caller must hold the mutex for as long as it uses the pointer. It looks up with find,
// because operator[] would create an empty group for a device that never joined.
StandInRaces::Group* StandInRaces::FindGroup(const std::string& featureId, const std::string& deviceId)
{
    const auto feature = groups.find(featureId);
    if (feature == groups.end())
        return nullptr;
    const auto group = feature->second.find(deviceId);
    return group != feature->second.end() ? &group->second : nullptr;
}

Ref<JsonMap> StandInRaces::Answer(const std::string& featureId, const Group& group, const Clock& clock) const
{
    const auto entryOf = [&](std::string userId, std::string deviceId, int maxLevel, int stars) {
        const auto entry = JsonMap::Of({{"userId", std::move(userId)},
                                        {"deviceId", std::move(deviceId)},
                                        {"maxLevel", maxLevel},
                                        {"tournamentId", group.tournamentId}});
        if (rules.countsStars)
            entry->Set("stars", stars);
        return entry;
    };

    const auto entries = New<JsonList>();
    const auto users = New<JsonList>();
    const Ref<JsonMap> own = entryOf(group.userId, group.deviceId, group.maxLevel, group.stars);
    entries->Add(own);
    // Time stops at the end of the race, so the rivals' standings freeze there, and a clock before
    // the join counts as 0. Joined at 1000 with the end at 2000, a request at 5000 sees 1000
    // seconds: rival 1 has taken 1000 / 150 = 6 steps.
    const std::int64_t elapsed = std::max<std::int64_t>(0, std::min(clock.now, group.endAt) - group.joinedAt);
    for (int rival = 1; rival <= rules.rivals; ++rival)
    {
        const std::int64_t steps = elapsed / PaceOf(rival);
        int stars = 0;
        for (std::int64_t step = 1; step <= steps; ++step)
            stars += StarsOfStep(rival, step);
        entries->Add(entryOf(RivalUser(group.tournamentId, rival), RivalDevice(group.tournamentId, rival),
                             group.startLevel + static_cast<int>(steps), stars));
        // A rival without a user still has an entry, with an empty "userId", so "users" is shorter
        // than "entries" and the two cannot be matched by index.
        if (HasUser(rival))
            users->Add(JsonMap::Of({{"_id", RivalUser(group.tournamentId, rival)},
                                    {"externalId", fmt::format("standin-rival-external-{}", rival)},
                                    {"displayName", RivalName(group.tournamentId, rival)},
                                    {"accountType", "standin"},
                                    {"pushEnabled", false}}));
    }
    // The caller's entry is also the first of "entries". The deep copy gives "entry" its own map,
    // so that a change to one does not show in the other.
    return JsonMap::Of({{"featureId", featureId},
                        {"endAt", group.endAt},
                        {"entry", AsJsonMap(DeepCopyJson(own))},
                        {"competitors", JsonMap::Of({{"entries", entries}, {"users", users}})}});
}

Ref<JsonMap> StandInRaces::Join(const JsonMap& request, const Caller& caller, const Clock& clock)
{
    const std::lock_guard lock(mutex);
    const std::string featureId = request.GetString("featureId");
    // An existing group is answered before the schedule is asked, so joining again works even
    // after the end and ignores the new "level".
    if (const Group* group = FindGroup(featureId, caller.deviceId))
        return Answer(featureId, *group, clock);
    // Runs with the mutex held, so endOf must not call back into this object.
    const std::optional<std::int64_t> endAt = endOf(featureId, clock.start);
    if (!endAt)
        return StandInFailure(-1, fmt::format("No race \"{}\"", featureId));
    if (clock.now >= *endAt)
        return StandInFailure(-1, fmt::format("The race \"{}\" has ended", featureId));

    const int level = request.GetInt("level");
    Group& group = groups[featureId][caller.deviceId];
    // The number is raised before use and shared by all features, so the first group's id is 2^32
    // + 1 and no two groups here share one.
    group = {.deviceId = caller.deviceId,
             .userId = caller.userId,
             .tournamentId = (std::int64_t{1} << 32) + ++groupNumber,
             .joinedAt = clock.now,
             .endAt = *endAt,
             .startLevel = level,
             .maxLevel = level};
    return Answer(featureId, group, clock);
}

Ref<JsonMap> StandInRaces::Status(const JsonMap& request, const Caller& caller, const Clock& clock)
{
    const std::lock_guard lock(mutex);
    const std::string featureId = request.GetString("featureId");
    const Group* group = FindGroup(featureId, caller.deviceId);
    if (!group)
        return StandInFailure(-1, fmt::format("Not in the race \"{}\"", featureId));
    return Answer(featureId, *group, clock);
}

Ref<JsonMap> StandInRaces::Submit(const JsonMap& request, const Caller& caller, const Clock& clock)
{
    const std::lock_guard lock(mutex);
    const std::string featureId = request.GetString("featureId");
    Group* group = FindGroup(featureId, caller.deviceId);
    if (!group)
        return StandInFailure(-1, fmt::format("Not in the race \"{}\"", featureId));
    // A submission at or after the end is not a failure; it is answered with the unchanged
    // standing.
    if (clock.now < group->endAt)
    {
        // The level only rises, while stars add up with each submission. At level 12, sending
        // level 10 with 3 stars leaves 12 and adds 3; negative stars add nothing.
        group->maxLevel = std::max(group->maxLevel, request.GetInt("levelId"));
        if (rules.countsStars)
            group->stars += std::max(0, request.GetInt("stars"));
    }
    return Answer(featureId, *group, clock);
}

Ref<JsonMap> StandInRaces::RewardStatus(const JsonMap& request, const Caller& caller, const Clock& clock)
{
    const std::lock_guard lock(mutex);
    const std::string featureId = request.GetString("featureId");
    Group* group = FindGroup(featureId, caller.deviceId);
    if (!group)
        return JsonMap::Of({{rules.rewardKey, -1}, {"featureId", featureId}});
    const Ref<JsonMap> answer = Answer(featureId, *group, clock);
    if (clock.now < group->endAt)
        answer->Set(rules.rewardKey, 0);
    else
        answer->Set(rules.rewardKey, std::exchange(group->presented, true) ? 2 : 1);
    return answer;
}

std::optional<std::pair<int, int>> StandInRaces::LevelAndStarsOf(const std::string& featureId,
                                                                 const std::string& deviceId) const
{
    const std::lock_guard lock(mutex);
    const auto feature = groups.find(featureId);
    if (feature == groups.end())
        return std::nullopt;
    const auto group = feature->second.find(deviceId);
    if (group == feature->second.end())
        return std::nullopt;
    return std::pair{group->second.maxLevel, group->second.stars};
}

} // namespace fizzmere
