#pragma once

#include "ads/rules/RewardedVideoContracts.h"
#include "core/time/DateTime.h"

#include <vector>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::runtime {
class IVelmoraDateTime;
template <class T>
class ILocalStorageObject;
} // namespace fizzmere::runtime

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

/// The placement has settings, and they switch it on.
class RewardedVideoEnabledRequirement final : public IRewardedVideoRequirement
{
public:
    explicit RewardedVideoEnabledRequirement(Ref<IAdConfigurationProvider> configuration)
        : configuration(std::move(configuration))
    {}

    bool MeetsRequirement(const AdGroupContext& context) const override;

private:
    Ref<IAdConfigurationProvider> configuration;
};

class RewardedVideoPresenter final : public IRewardedVideoPresenter, public IRewardedVideoEvents
{
public:
    RewardedVideoPresenter(Ref<IMusicControlProvider> music, Ref<IRewardedVideoCoolDowns> coolDowns,
                           Ref<IRewardedVideoAnalytics> analytics, Ref<ISessionHandler> sessionHandler,
                           Ref<IRewardedVideoAmountWatchedTodayRetriever> watchedToday,
                           Ref<runtime::IVelmoraDateTime> clock);

    void RegisterRewardedVideoProvider(Ref<IRewardedVideoProvider> provider) override;
    bool IsPlacementEnabled(const AdGroupContext& context) const override;
    bool IsVideoAvailableForProvider(const std::string& displayName, const AdGroupContext& context) const override;
    bool IsInCooldown(const AdGroupContext& context) const override;
    std::string GetTimeLeftString(const AdGroupContext& context) const override;
    bool CanShowRewardedVideo(const AdGroupContext& context) const override;
    bool MeetsRequirements(const AdGroupContext& context) const override;
    bool IsRequestingVideoForContext(const AdGroupContext& context) const override;
    bool IsPlayingVideo() const override { return isPlayingVideo; }
    void RequestVideo() override;
    void RegisterRequirement(Ref<IRewardedVideoRequirement> requirement) override;
    Routine ShowRewardedVideo(RewardedVideoParameters parameters, std::function<void(bool)> completed) override;
    Routine FetchAndShowRewardedVideo(RewardedVideoParameters parameters, std::function<void(bool)> completed,
                                      int timeoutSeconds) override;
    int GetVideosWatchedAmountToday(const AdGroupContext& context) const override;
    bool IsRequestingVideo() const override { return IsRequestingVideoForContext(AdGroupContext::Default); }

    Event<RewardedVideoEventData>& OnRewardedVideoCompleted() override { return completedEvent; }
    Event<RewardedVideoEventData>& OnRewardedVideoImpression() override { return impressionEvent; }
    Event<RewardedVideoEventData>& OnRewardedVideoFailed() override { return failedEvent; }

private:
    void VideoStarted(const Ref<IRewardedVideoProvider>& provider, const RewardedVideoParameters& parameters,
                      const std::string& uniqueIdentifier);
    void VideoCompleted(const Ref<IRewardedVideoProvider>& provider, const RewardedVideoParameters& parameters,
                        const VideoCompletedParameters& completion);

    Ref<IMusicControlProvider> music;
    Ref<IRewardedVideoCoolDowns> coolDowns;
    Ref<IRewardedVideoAnalytics> analytics;
    Ref<ISessionHandler> sessionHandler;
    Ref<IRewardedVideoAmountWatchedTodayRetriever> watchedToday;
    Ref<runtime::IVelmoraDateTime> clock;
    /// Highest priority first.
    std::vector<Ref<IRewardedVideoProvider>> providers;
    std::vector<Ref<IRewardedVideoRequirement>> requirements;
    bool isPlayingVideo = false;
    Event<RewardedVideoEventData> completedEvent, impressionEvent, failedEvent;
};

void RegisterRewardedVideoTypes(TypeModule& module);

} // namespace fizzmere::ads
