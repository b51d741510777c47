#pragma once

#include "accounts/user/CloudUser.h"
#include "events/star_tournament/StarTournamentConfig.h"
#include "liveops/features/FeatureInstanceData.h"

#include <optional>
#include <string>
#include <vector>

// What the star tournament keeps on the device between runs.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::accounts {
class IAccount;
}

namespace fizzmere::cloud {
struct StarTournamentEntryDTO;
}

namespace fizzmere::events {

/// The prize of an earlier tournament that ended while another one took its place, waiting to be paid.
struct OldStartTournamentInfo
{
    OldStartTournamentInfo() = default;
    OldStartTournamentInfo(std::string featureId, int needToShow, StarTournamentConfig::Reward reward)
        : featureId(std::move(featureId)),
          needToShowEndedViewOldTournament(needToShow),
          rewardForOldTournament(std::move(reward))
    {}

    void Reset() { *this = {}; }
    /// Any value above 0 waits.
    bool IsWaiting() const { return needToShowEndedViewOldTournament > 0; }

    std::string featureId;
    int needToShowEndedViewOldTournament = 0;
    StarTournamentConfig::Reward rewardForOldTournament;
};

class StarTournamentInstanceCustomData : public liveops::FeatureInstanceCustomData
{
public:
    /// The announcement has been shown; the button, the reminder, the stars and the end wait for it.
    bool startedViewPresented = false;
    /// The id that the backend answered this device's join with. Empty and absent mean the same.
    std::optional<std::string> joinedInstanceId;

    std::string JoinedId() const { return joinedInstanceId.value_or(std::string()); }
};

class StarTournamentTypeCustomData : public liveops::FeatureTypeCustomData
{
public:
    std::optional<OldStartTournamentInfo> oldTournamentInfo = OldStartTournamentInfo();
};

/// One competitor as the backend last reported it.
struct StarTournamentEntry
{
    static StarTournamentEntry From(const cloud::StarTournamentEntryDTO& dto);

    /// An empty id never matches, even an empty one.
    bool IsOwnedByDeviceOrUser(const std::string& deviceId, const std::string& userId) const;

    std::string userId;
    std::string deviceId;
    int stars = 0;
    int maxLevel = 0;
};

/// The group as last received, kept on this device only.
struct StarTournamentLocalState
{
    /// None when no user of that id came with the group.
    const accounts::CloudUser* GetUser(const std::string& userId) const;

    StarTournamentEntry entry;
    /// Everybody, the player included, in the order last received or last sorted.
    std::vector<StarTournamentEntry> entries;
    std::vector<accounts::CloudUser> users;
};

/// The tournament's device-local records. None of them travels with the player.
class StarTournamentLocalPersistedState : public Object
{
public:
    static constexpr std::string_view NetworkStateKey = "StarTournamentNetworkState";
    static constexpr std::string_view UnsubmittedStarsKey = "StarTournamentUnsubmittedStars";
    static constexpr std::string_view ResultReceivedKey = "StarTournamentResultReceivedState";
    static constexpr std::string_view ReceivedFinalStatusKey = "StarTournamentReceivedFinalStatus";
    static constexpr int NoResult = -100;

    explicit StarTournamentLocalPersistedState(Ref<accounts::IAccount> account) : account(std::move(account)) {}

    /// Read once; a missing, forged or unreadable record is an empty state.
    StarTournamentLocalState& LocalState();
    void SetLocalState(std::optional<StarTournamentLocalState> state);
    void SaveLocalState();
    void ResetLocalState();

    int PersistedUnsubmittedStars();
    void SetPersistedUnsubmittedStars(int stars);

    /// A PresentResult, or NoResult.
    int ReceivedResult() const;
    void SetReceivedResult(int result);
    bool HasReceivedFinalStatus() const;
    void SetHasReceivedFinalStatus(bool received);

    /// Clears what belongs to one instance: no result, no final status, no stars waiting.
    void ForgetInstance();

    /// Any argument may be absent. Without an own entry, the last entry of the list owned by this device or user
    /// becomes it; with none the previous one stays.
    void UpdateState(const std::optional<std::vector<StarTournamentEntry>>& entries,
                     const std::optional<std::vector<accounts::CloudUser>>& users,
                     const std::optional<StarTournamentEntry>& ownEntry);

    /// This device's and user's cloud ids; empty where the account has none.
    std::string OwnDeviceId() const;
    std::string OwnUserId() const;

private:
    Ref<accounts::IAccount> account;
    std::optional<StarTournamentLocalState> cached;
    int cachedUnsubmittedStars = -1;
};

/// The level being played, for the stars it gains. Memory only.
struct CurrentActiveLevel
{
    void Start(int level, int stars)
    {
        levelId = level;
        starsLevelStart = stars;
        starsToShow = -1;
    }
    void End(int stars) { starsToShow = stars; }
    void Reset()
    {
        starsLevelStart = -1;
        starsToShow = -1;
    }

    /// -1 after Reset.
    int starsLevelStart = 0;
    /// Gained on the last finished level, for the stars animation; -1 when none.
    int starsToShow = 0;
    /// The index of the level started last.
    int levelId = 0;
};

void RegisterStarTournamentDataTypes(TypeModule& module);

} // namespace fizzmere::events
