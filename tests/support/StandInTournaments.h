#pragma once

#include "core/json/JsonTree.h"
#include "tests/support/StandInCaller.h"

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace fizzmere {

/// The classic tournament of the stand-in backend, on its clock.
///
/// Time is cut into periods of `PeriodSeconds` from the backend's start, numbered from 1; joining closes 300 seconds
/// before a period ends. Period p has one tournament per rank, id rank x 10000000 + p, which holds every device that
/// joined it and nine stand-in players, "standin-device-1" to "-9". The first six have users with names, the other
/// three are anonymous. Player k scores dot i once the period is (i + 1) / (6 pace_k) through, pace rising from 0.5 to
/// 1.4 with k, with points fixed by the period, the rank, k and i, so the standings move while the game runs.
class StandInTournaments
{
public:
    static constexpr std::int64_t DefaultPeriodSeconds = 1800;
    static constexpr std::int64_t ClosesBeforeEnd = 300;
    static constexpr int StandInPlayers = 9;

    using Caller = StandInCaller;
    using Clock = StandInClock;

    void SetPeriodSeconds(std::int64_t seconds);

    /// The period at that time, from 1.
    int PeriodAt(const Clock& clock) const;
    static std::int64_t TournamentIdOf(int rank, int period) { return rank * std::int64_t{10000000} + period; }

    /// The stand-in player's points on a dot once they have it; from 2,000 to 9,000, more in higher ranks.
    static int StandInPoints(int period, int rank, int player, int dot);

    // The game's five calls. Each answers a tournament's state as it is now, with "presentResult" for Present.
    /// The caller's tournament of the current period, or "tournamentId" 0.
    Ref<JsonMap> Status(const Caller& caller, const Clock& clock);
    /// Fails with -1 after joining has closed, and for a type other than 1 to 3.
    Ref<JsonMap> Join(const JsonMap& request, const Caller& caller, const Clock& clock);
    Ref<JsonMap> Get(const JsonMap& request, const Clock& clock);
    /// Keeps the better points of each dot; ignored after the end.
    Ref<JsonMap> Submit(const JsonMap& request, const Caller& caller, const Clock& clock);
    /// 0 before the end, -1 without an entry, 1 the first time after it and 2 later.
    Ref<JsonMap> Present(const JsonMap& request, const Caller& caller, const Clock& clock);

    /// As another device of the same player would have done.
    void MarkPresented(const std::string& deviceId, std::int64_t tournamentId);

    /// The points of a joined device's entry; empty without one.
    std::map<int, int> ScoresOf(const std::string& deviceId, std::int64_t tournamentId) const;

private:
    struct Entry
    {
        std::string deviceId;
        std::string userId;
        std::map<int, int> scores;
        bool presented = false;
    };

    Entry* FindEntry(std::int64_t tournamentId, const std::string& deviceId);
    std::int64_t EndOf(int period, const Clock& clock) const;
    Ref<JsonMap> Answer(std::int64_t tournamentId, const Clock& clock) const;

    mutable std::mutex mutex;
    std::int64_t periodSeconds = DefaultPeriodSeconds;

    /// By tournament id, in the order of joining.
    std::map<std::int64_t, std::vector<Entry>> tournaments;
};

} // namespace fizzmere
