#include "tests/support/StandInTournaments.h"

#include "tests/support/StandInFailure.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere {

namespace {

constexpr const char* standInNames[] = {"Ada Quill", "Bo Marsh", "Cleo Fenn", "Dex Rowan", "Esme Vale", "Finn Oakes"};
constexpr int namedPlayers = static_cast<int>(std::size(standInNames));
constexpr int dots = 6;

std::string StandInDevice(int player)
{
    return fmt::format("standin-device-{}", player);
}

std::string StandInUser(int player)
{
    return player <= namedPlayers ? fmt::format("standin-user-{}", player) : std::string();
}

// Player 1 gets 0.5, player 5 gets 0.95 and player 9 gets 1.4. With a pace below 1, some dots stay
// without points even at the end of the period.
double PaceOf(int player)
{
    return 0.5 + 0.9 * (player - 1) / (StandInTournaments::StandInPlayers - 1);
}

Ref<JsonMap> ScoresJson(const std::map<int, int>& scores)
{
    const auto json = New<JsonMap>();
    for (const auto& [dot, points] : scores)
        json->Set(std::to_string(dot), points);
    return json;
}

std::int64_t TournamentIn(const JsonMap& request)
{
    return request.GetInt("tournamentId");
}

} // namespace

// The floor of 301 seconds keeps the divisor in PeriodAt positive and leaves some time for joining
// in a period.
void StandInTournaments::SetPeriodSeconds(std::int64_t seconds)
{
    const std::lock_guard lock(mutex);
    periodSeconds = std::max<std::int64_t>(seconds, ClosesBeforeEnd + 1);
}

int StandInTournaments::PeriodAt(const Clock& clock) const
{
    // A clock before the start counts as period 1. With 1800 seconds, second 1799 is still in
    // period 1 and second 1800 opens period 2.
    return static_cast<int>(1 + std::max<std::int64_t>(0, clock.now - clock.start) / periodSeconds);
}

std::int64_t StandInTournaments::EndOf(int period, const Clock& clock) const
{
    return clock.start + period * periodSeconds;
}

int StandInTournaments::StandInPoints(int period, int rank, int player, int dot)
{
    // A fixed scramble of the four numbers, so that every run of a period shows the same standings.
    const std::uint32_t mixed = static_cast<std::uint32_t>(period) * 2654435761u ^
                                static_cast<std::uint32_t>(rank * 97 + player * 31 + dot * 7) * 40503u;
    // The points run from 2000 to 6999 in rank 1 and from 4000 to 8999 in rank 3. The unsigned
    // products above may wrap, which is well defined.
    return 2000 + static_cast<int>(mixed % 5000) + (rank - 1) * 1000;
}

// The pointer leads into the tournament's vector, so it holds until the next push_back there and
// needs the mutex for as long as it is used.
StandInTournaments::Entry* StandInTournaments::FindEntry(std::int64_t tournamentId, const std::string& deviceId)
{
    const auto found = tournaments.find(tournamentId);
    if (found == tournaments.end())
        return nullptr;
    const auto entry = std::ranges::find(found->second, deviceId, &Entry::deviceId);
    return entry != found->second.end() ? &*entry : nullptr;
}

Ref<JsonMap> StandInTournaments::Answer(std::int64_t tournamentId, const Clock& clock) const
{
    // Undoes TournamentIdOf: 20000003 gives period 3 and rank 2.
    const int period = static_cast<int>(tournamentId % 10000000);
    const int rank = static_cast<int>(tournamentId / 10000000);
    const std::int64_t end = EndOf(period, clock);
    const auto entries = New<JsonList>();
    const auto users = New<JsonList>();
    if (const auto found = tournaments.find(tournamentId); found != tournaments.end())
        for (const Entry& entry : found->second)
            entries->Add(JsonMap::Of(
                {{"userId", entry.userId}, {"deviceId", entry.deviceId}, {"scores", ScoresJson(entry.scores)}}));

    const double through = std::clamp(
        static_cast<double>(clock.now - (end - periodSeconds)) / static_cast<double>(periodSeconds), 0.0, 1.0);
    for (int player = 1; player <= StandInPlayers; ++player)
    {
        std::map<int, int> scores;
        // Halfway through, player 1 has one dot, as the second needs 2 / 3, and player 9 has four,
        // as the fifth needs 5 / 8.4.
        for (int dot = 0; dot < dots; ++dot)
            if (through >= (dot + 1) / (dots * PaceOf(player)))
                scores[dot] = StandInPoints(period, rank, player, dot);
        entries->Add(JsonMap::Of(
            {{"userId", StandInUser(player)}, {"deviceId", StandInDevice(player)}, {"scores", ScoresJson(scores)}}));
        if (player <= namedPlayers)
            users->Add(JsonMap::Of({{"_id", StandInUser(player)},
                                    {"externalId", fmt::format("standin-external-{}", player)},
                                    {"displayName", standInNames[player - 1]},
                                    {"accountType", "standin"}}));
    }
    // Both times are seconds left and turn negative once they have passed.
    return JsonMap::Of({{"entries", entries},
                        {"users", users},
                        {"periodId", period},
                        {"tournamentId", static_cast<int>(tournamentId)},
                        {"ends", static_cast<int>(end - clock.now)},
                        {"closes", static_cast<int>(end - ClosesBeforeEnd - clock.now)}});
}

Ref<JsonMap> StandInTournaments::Status(const Caller& caller, const Clock& clock)
{
    const std::lock_guard lock(mutex);
    const int period = PeriodAt(clock);
    // Join lets a device into one tournament a period, so the first entry found is the one.
    for (int rank = 1; rank <= 3; ++rank)
        if (FindEntry(TournamentIdOf(rank, period), caller.deviceId))
            return Answer(TournamentIdOf(rank, period), clock);
    const std::int64_t end = EndOf(period, clock);
    return JsonMap::Of({{"entries", New<JsonList>()},
                        {"users", New<JsonList>()},
                        {"periodId", period},
                        {"tournamentId", 0},
                        {"ends", static_cast<int>(end - clock.now)},
                        {"closes", static_cast<int>(end - ClosesBeforeEnd - clock.now)}});
}

Ref<JsonMap> StandInTournaments::Join(const JsonMap& request, const Caller& caller, const Clock& clock)
{
    const std::lock_guard lock(mutex);
    const int rank = request.GetInt("tournamentType");
    if (rank < 1 || rank > 3)
        return StandInFailure(-1, fmt::format("No tournament of type {}", rank));
    const int period = PeriodAt(clock);
    // With 1800 seconds, joining works at second 1500 and fails from 1501 on, even for a device
    // that is already in.
    if (clock.now > EndOf(period, clock) - ClosesBeforeEnd)
        return StandInFailure(-1, "Joining has closed for this period");
    // A second join answers with the tournament the device is already in, whatever rank it asks
    // for, and adds no entry.
    for (int other = 1; other <= 3; ++other)
        if (FindEntry(TournamentIdOf(other, period), caller.deviceId))
            return Answer(TournamentIdOf(other, period), clock);
    tournaments[TournamentIdOf(rank, period)].push_back({.deviceId = caller.deviceId, .userId = caller.userId});
    return Answer(TournamentIdOf(rank, period), clock);
}

Ref<JsonMap> StandInTournaments::Get(const JsonMap& request, const Clock& clock)
{
    const std::lock_guard lock(mutex);
    return Answer(TournamentIn(request), clock);
}

Ref<JsonMap> StandInTournaments::Submit(const JsonMap& request, const Caller& caller, const Clock& clock)
{
    const std::lock_guard lock(mutex);
    const std::int64_t tournamentId = TournamentIn(request);
    Entry* entry = FindEntry(tournamentId, caller.deviceId);
    if (!entry)
        return StandInFailure(-1, "Not in this tournament");
    const Ref<JsonMap> score = request.GetMap("score");
    const int period = static_cast<int>(tournamentId % 10000000);
    if (score && clock.now <= EndOf(period, clock))
    {
        // A dot without points starts at 0 here, so a negative first score leaves 0, and 2500
        // after 3000 leaves 3000.
        int& best = entry->scores[score->GetInt("leaderboard")];
        best = std::max(best, score->GetInt("score"));
    }
    return Answer(tournamentId, clock);
}

Ref<JsonMap> StandInTournaments::Present(const JsonMap& request, const Caller& caller, const Clock& clock)
{
    const std::lock_guard lock(mutex);
    const std::int64_t tournamentId = TournamentIn(request);
    const Ref<JsonMap> answer = Answer(tournamentId, clock);
    Entry* entry = FindEntry(tournamentId, caller.deviceId);
    if (!entry)
    {
        answer->Set("presentResult", -1);
        return answer;
    }
    if (answer->GetInt("ends") > 0)
    {
        answer->Set("presentResult", 0);
        return answer;
    }
    // The exchange sets the flag and returns its old value, which gives 1 the first time and 2
    // afterwards, or 2 at once after MarkPresented.
    answer->Set("presentResult", std::exchange(entry->presented, true) ? 2 : 1);
    answer->Set("ends", 0);
    return answer;
}

void StandInTournaments::MarkPresented(const std::string& deviceId, std::int64_t tournamentId)
{
    const std::lock_guard lock(mutex);
    if (Entry* entry = FindEntry(tournamentId, deviceId))
        entry->presented = true;
}

// Repeats the search of FindEntry, which is not const, and returns a copy that stays valid after
// the lock is released.
std::map<int, int> StandInTournaments::ScoresOf(const std::string& deviceId, std::int64_t tournamentId) const
{
    const std::lock_guard lock(mutex);
    const auto found = tournaments.find(tournamentId);
    if (found == tournaments.end())
        return {};
    const auto entry = std::ranges::find(found->second, deviceId, &Entry::deviceId);
    return entry != found->second.end() ? entry->scores : std::map<int, int>();
}

} // namespace fizzmere
