#pragma once

#include "ads/rules/RewardedVideoContracts.h"
#include "core/time/DateTime.h"

namespace fizzmere::runtime {
class IVelmoraDateTime;
template <class T>
class ILocalStorageObject;
} // namespace fizzmere::runtime

// What the device remembers of each rewarded video placement, and the cool-down and daily limit read from it.

namespace fizzmere::ads {

class IAdConfigurationProvider;

/// What the device remembers of one placement ("RewardedVideoStore", "WatchVideoCooldown_" and its name).
struct RewardedVideoPersistedData
{
    /// UTC, "yyyy-MM-dd HH:mm:ss"; empty before the first video.
    std::string lastPlayedDate;
    /// Those of the UTC day of lastPlayedDate.
    int totalPlayedToday = 0;
};

/// The record of one placement.
class RewardedVideoStorage : public Object
{
public:
    RewardedVideoStorage(Ref<runtime::ILocalStorageObject<RewardedVideoPersistedData>> record,
                         Ref<runtime::IVelmoraDateTime> clock)
        : record(std::move(record)), clock(std::move(clock))
    {}

    /// The minimum date before the first video, and for a date that is not one.
    DateTime GetDateForLastVideoShown() const;
    int GetTotalVideosShownToday() const;
    /// Counts one more when the stored date lies on the current UTC day, else starts again at 1; saves at once.
    void SetDateForLastVideoShown(DateTime utc);

private:
    Ref<runtime::ILocalStorageObject<RewardedVideoPersistedData>> record;
    Ref<runtime::IVelmoraDateTime> clock;
};

class IRewardedVideoStoreFactory : public virtual Object
{
public:
    /// A new storage at each call.
    virtual Ref<RewardedVideoStorage> CreatePlayerPrefsSecuredString(const std::string& placement) const = 0;
};

class RewardedVideoStoreFactory final : public IRewardedVideoStoreFactory
{
public:
    Ref<RewardedVideoStorage> CreatePlayerPrefsSecuredString(const std::string& placement) const override;
};

class IRewardedVideoCoolDowns : public virtual Object
{
public:
    virtual bool IsPlacementEnabled(const std::string& placement) const = 0;
    /// Starts the cool-down and counts the video for the day.
    virtual void VideoWasCompleted(const std::string& placement) = 0;
    virtual bool IsInCooldown(const std::string& placement) const = 0;
    virtual std::string GetTimeLeftString(const std::string& placement) const = 0;
};

class RewardedVideoCoolDowns final : public IRewardedVideoCoolDowns
{
public:
    RewardedVideoCoolDowns(Ref<IAdConfigurationProvider> configuration, Ref<IRewardedVideoStoreFactory> stores,
                           Ref<runtime::IVelmoraDateTime> clock)
        : configuration(std::move(configuration)), stores(std::move(stores)), clock(std::move(clock))
    {}

    bool IsPlacementEnabled(const std::string& placement) const override;
    void VideoWasCompleted(const std::string& placement) override;
    bool IsInCooldown(const std::string& placement) const override { return SecondsLeft(placement) > 0; }
    std::string GetTimeLeftString(const std::string& placement) const override;

    /// The rest of the cool-down; once the day's limit is reached, until the next UTC midnight. 0 without settings.
    int SecondsLeft(const std::string& placement) const;

    /// "mm:ss" under an hour, else "hh:mm:ss" with the total hours.
    static std::string FormatTimeLeft(int seconds);

private:
    Ref<IAdConfigurationProvider> configuration;
    Ref<IRewardedVideoStoreFactory> stores;
    Ref<runtime::IVelmoraDateTime> clock;
};

class IRewardedVideoAmountWatchedTodayRetriever : public virtual Object
{
public:
    virtual int Retrieve(const AdGroupContext& context) const = 0;
};

class RewardedVideoAmountWatchedTodayRetriever final : public IRewardedVideoAmountWatchedTodayRetriever
{
public:
    RewardedVideoAmountWatchedTodayRetriever(Ref<IRewardedVideoStoreFactory> stores,
                                             Ref<runtime::IVelmoraDateTime> clock)
        : stores(std::move(stores)), clock(std::move(clock))
    {}

    /// 0 unless the last video was on the current UTC day.
    int Retrieve(const AdGroupContext& context) const override;

private:
    Ref<IRewardedVideoStoreFactory> stores;
    Ref<runtime::IVelmoraDateTime> clock;
};

} // namespace fizzmere::ads
