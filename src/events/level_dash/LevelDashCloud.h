#pragma once

#include "cloud/request/ReturnCode.h"
#include "core/routine/Routine.h"
#include "events/level_dash/LevelDashData.h"

#include <functional>

namespace fizzmere::accounts {
class IAccount;
struct CloudDevice;
} // namespace fizzmere::accounts

namespace fizzmere::cloud {
class IRequestFactory;
struct CloudUserDTO;
struct LevelDashResult;
template <class Result>
class CloudRequest;
} // namespace fizzmere::cloud

namespace fizzmere::events {

/// The level dash's four backend calls. At most one call of each kind is in flight: a routine started while its kind
/// waits ends at once without calling back. Each callback runs at most once, on the main thread.
class LevelDashCloud : public Object
{
public:
    /// None on success.
    using Error = std::optional<cloud::ReturnCode>;
    using LevelDashUpdateResultDelegate =
        std::function<void(Error error, const std::string& featureId, const std::optional<LevelDashEntry>& entry,
                           const std::vector<LevelDashEntry>& entries, const std::vector<accounts::CloudUser>& users)>;
    using LevelDashSubmitScoreResultDelegate = std::function<void(Error error, const std::string& featureId)>;
    using LevelDashGetRewardStatusResultDelgate =
        std::function<void(Error error, LevelDashRewardStatus status, const std::vector<LevelDashEntry>& entries,
                           const std::vector<accounts::CloudUser>& users)>;

    LevelDashCloud(Ref<accounts::IAccount> account, Ref<cloud::IRequestFactory> requestFactory);

    /// `level` is the farthest completed level, as the player counts; it is sent as "level".
    Routine SendJoinRequest(std::string featureId, int level, LevelDashUpdateResultDelegate callback);
    Routine SendGetStatusRequest(std::string featureId, LevelDashUpdateResultDelegate callback);
    /// Sent as "levelId".
    Routine SendSubmitScore(std::string featureId, int level, LevelDashSubmitScoreResultDelegate callback);
    Routine SendGetRewardStatusRequest(std::string featureId, LevelDashGetRewardStatusResultDelgate callback);

    bool HasValidDevice() const;

    static std::vector<LevelDashEntry> ConvertEntries(const std::optional<std::vector<cloud::LevelDashEntryDTO>>& list);
    /// Competitors keep neither an account type nor an auth secret.
    static std::vector<accounts::CloudUser>
    ConvertCloudUsers(const std::optional<std::vector<cloud::CloudUserDTO>>& list);

private:
    using LevelDashRequest = cloud::CloudRequest<cloud::LevelDashResult>;

    /// One call of a kind, which `inFlight` marks while it waits: `failed` hears a missing device or a failed answer.
    Routine Send(bool LevelDashCloud::* inFlight, std::function<Ref<LevelDashRequest>()> makeRequest,
                 std::function<void(cloud::ReturnCode code)> failed,
                 std::function<void(const cloud::LevelDashResult& result)> answered);

    Ref<accounts::IAccount> account;
    Ref<cloud::IRequestFactory> requestFactory;
    bool hasSentJoinRequest = false;
    bool hasSentStatusRequest = false;
    bool hasSentSubmitScoreRequest = false;
    bool hasSentRewardStatusRequest = false;
};

} // namespace fizzmere::events
