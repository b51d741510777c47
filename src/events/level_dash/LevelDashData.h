#pragma once

#include "accounts/user/CloudUser.h"
#include "liveops/features/FeatureInstanceData.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the level dash keeps of its running dash and of the prize that the backend reports.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::cloud {
struct LevelDashEntryDTO;
}

namespace fizzmere::events {

/// What the backend says about a dash's prize; the numbers are the backend's.
enum class LevelDashRewardStatus
{
    /// Nothing received yet.
    Default = -100,
    /// The status could not be had.
    Unknown = -2,
    /// The player has no valid entry in that dash.
    NoValidEntry = -1,
    TournamentActive = 0,
    /// Final, and shown for the first time: the prize may be paid.
    Presented = 1,
    /// Already shown, on this device or another.
    PreviouslyPresented = 2,
};

/// The state of the one activated dash, saved with the player's settings.
class LevelDashInstanceCustomData : public liveops::FeatureInstanceCustomData
{
public:
    static constexpr LevelDashRewardStatus DefaultRewardStatus = LevelDashRewardStatus::Default;

    /// -1, 1 and 2 are results; the others are not.
    bool IsReceivedValidResultResponse() const;

    /// The dash that the backend's join named; empty until the player joined.
    std::string joinedInstanceId;

    /// The farthest completed level when the start view was shown; above 0 once it was.
    int startLevel = -1;
    LevelDashRewardStatus receivedRewardStatus = DefaultRewardStatus;

    /// Whether the status asked after the end was answered.
    bool hasReceivedFinalStatus = false;
};

class LevelDashTypeCustomData : public liveops::FeatureTypeCustomData
{
public:
    /// The position in an earlier dash whose prize waits to be paid; above 0 while it waits, -1 once it was paid.
    int myRankForPreviousLevelDash = 0;
};

/// One line of a dash's leaderboard.
struct LevelDashEntry
{
    /// None for none.
    static std::optional<LevelDashEntry> From(const std::optional<cloud::LevelDashEntryDTO>& dto);

    /// A user id or device id that is empty matches nothing.
    bool IsOwnedByDeviceOrUser(const std::string& deviceId, const std::string& userId) const;

    std::string userId;
    std::string deviceId;

    /// The farthest completed level, as the player counts.
    int maxLevel = 0;

    /// The backend's id of the group; the low 32 bits of what it sends.
    std::int32_t tournamentId = 0;
};

/// The group's leaderboard as this device last heard it. It stays on the device.
struct LevelDashLocalPersistableState
{
    /// None for a user that is not cached.
    const accounts::CloudUser* GetUser(const std::string& userId) const;

    LevelDashEntry entry;
    std::vector<LevelDashEntry> entries;
    std::vector<accounts::CloudUser> users;
};

void RegisterLevelDashDataTypes(TypeModule& module);

} // namespace fizzmere::events
