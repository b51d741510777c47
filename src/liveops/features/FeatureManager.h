#pragma once

#include "core/routine/Routine.h"
#include "liveops/features/FeatureManagerPersistableState.h"
#include "liveops/features/IFeatureManager.h"

#include <functional>
#include <map>
#include <source_location>
#include <unordered_map>

namespace fizzmere::player_state {
class ITimeTracker;
class IUserSettings;
template <class T>
class IUserSettingsGetter;
} // namespace fizzmere::player_state

namespace fizzmere {
class Fiber;
}

namespace fizzmere::device::local_notifications {
class IScheduler;
}

namespace fizzmere::liveops {

class IFeatureAvailabilityModel;
class IFeatureManagerAnalytics;
class IFeaturesCloud;
class IPersistedFeaturesMetaDataCache;

/// The one object through which the game runs scheduled features; see IFeatureManager. Its state lives in the "fmps"
/// part, which a switch of user overwrites in place, so records are looked up on every call.
class FeatureManager : public IFeatureManager,
                       public IFeaturesObserver,
                       public IUnfilteredFeatures,
                       public ICloudFeatures
{
public:
    using Settings = player_state::IUserSettingsGetter<FeatureManagerPersistableState>;

    /// The ends of the two clocks, time-tracker timers that run for as long as a 32-bit count allows.
    static constexpr std::string_view TimeStampKey = "FeatureManagerTimeStampKey";
    static constexpr std::string_view StabilizedTimeKey = "FeatureManagerStabilizedTimeKey";

    /// The server clock as it was at the last safe moment, advanced by the device's clock since.
    class StabilizedTime
    {
    public:
        static int TimeStamp() { return timeStamp; }
        static int ServerTime();
        static void SyncTime(FeatureManager& featureManager);

    private:
        static inline int timeStamp = 0;
    };

    /// Throws when a manager exists already.
    FeatureManager(Ref<player_state::ITimeTracker> timeTracker, Ref<Settings> settings,
                   Ref<player_state::IUserSettings> userSettings, Ref<IFeatureAvailabilityModel> availabilityModel,
                   Ref<IFeaturesCloud> featuresCloud, Ref<IFeatureManagerAnalytics> analytics,
                   Ref<device::local_notifications::IScheduler> scheduler,
                   Ref<IPersistedFeaturesMetaDataCache> metaDataCache);

    /// Empty before the manager is built.
    static Ref<FeatureManager> Instance();

    /// The first registered handler that is a T, or none.
    template <class T>
    static Ref<T> GetFeatureHandler()
    {
        for (const Handler& handler : Instance()->featureHandlers)
            if (Ref<T> found = As<T>(handler))
                return found;
        return nullptr;
    }

    // IFeatureManager
    int ServerTime() const override;
    ActivatedInstance GetActivatedFeature(const Handler& handler) override;
    ActivatedInstance GetActivatedFeature(const Handler& handler, const std::string& id) override;
    Ref<FeatureData> GetAvailableFeature(const Handler& handler) override;
    ActivatedInstances GetActivatedFeatures(const Handler& handler) override;
    Features GetAllCloudUpcomingFeatures() override;
    std::vector<std::string> GetDeactivatedFeatureIds() override;
    int GetStabilizedTimeLeftToFeatureDurationEnd(const ActivatedInstance& instance) override;
    int GetStabilizedTimeLeftToFeatureDurationEnd(const Handler& handler) override;
    int GetTimeLeftToFeatureStart(const Ref<FeatureData>& feature) override;
    int GetStabilizedTimeLeftToFeatureActivationWindowClose(const Ref<FeatureData>& feature) override;
    Features GetAvailableFeatures(const Handler& handler) override;
    bool CanActivateFeature(const Handler& handler) override;
    bool CanActivateFeature(const Handler& handler, const Ref<FeatureData>& feature) override;
    bool CanActivateLocalFeature(const Handler& handler) override;
    bool HasActiveFeature(const Handler& handler) override;
    Ref<FeatureData> GetFeature(const Handler& handler) override;
    Ref<FeatureData> GetFeature(const Handler& handler, const std::string& id) override;
    ActivatedInstance ActivateFeature(const Handler& handler) override;
    ActivatedInstance ActivateFeature(const Handler& handler, const Ref<FeatureData>& feature) override;
    ActivatedInstance ActivateLocalFeature(const Handler& handler, int durationInSeconds) override;
    bool ShouldDeactivateFeature(const Handler& handler) override;
    bool ShouldDeactivateFeature(const Handler& handler, const ActivatedInstance& instance) override;
    void DeactivateFeature(const Handler& handler) override;
    void DeactivateFeature(const Handler& handler, const ActivatedInstance& instance) override;
    using IFeatureManager::GetFeatureInstanceMetaData;
    Ref<FeatureMetaData> GetFeatureInstanceMetaData(const Type& metaDataClass,
                                                    const Ref<FeatureData>& feature) override;
    ActivatedInstances GetAllActivatedFeatures() override;
    std::vector<Handler> GetAllFeatureHandlers() override { return featureHandlers; }
    ActivatedInstances GetAllActivatedFeaturesUnfiltered() override;
    void RegisterFeatureHandlers(const std::vector<Handler>& handlers) override;
    void RegisterFeatureHandler(const Handler& handler) override;

    // IFeaturesObserver
    void OnReceiveFeaturesFromServer(const SynchronizationData& data) override;

    // IUnfilteredFeatures
    Features GetAllFeaturesForHandler(const Handler& handler) override;
    Features GetAvailableFeaturesForHandler(const Handler& handler) override { return GetFeatures(handler); }
    ActivatedInstances GetActiveFeaturesForHandler(const Handler& handler) override;

    // ICloudFeatures
    Features GetAllCloudAvailableFeatures() override;
    Features GetAllCloudUnavailableFeatures() override;

    /// The part's record for the handler's type, with its instances' metadata attached from the cache; or none.
    Ref<FeatureTypeData> GetFeatureTypeData(const Handler& handler);
    ActivatedInstance GetFeatureInstanceData(const Handler& handler, const Ref<FeatureData>& feature);
    Ref<FeatureTypeCustomData> GetFeatureTypeCustomData(const Handler& handler)
    {
        return GetUntypedFeatureTypeCustomData(handler);
    }
    using IFeatureManager::GetFeatureTypeCustomData;

    // Typed access through a handler's classes, defined in FeatureDataAccess.h. They throw for a stored object of
    // another class.

    /// The state of the handler's activated instance of `feature`, or none.
    template <class T, class U, class V>
    Ref<T> GetFeatureInstanceCustomData(const FeatureTypeHandler<T, U, V>& handler, const Ref<FeatureData>& feature);
    /// The handler is not consulted.
    template <class T, class U, class V>
    Ref<U> GetFeatureInstanceMetaData(const FeatureTypeHandler<T, U, V>& handler, const Ref<FeatureData>& feature);
    /// None without a record for the handler's type.
    template <class T, class U, class V>
    Ref<V> GetFeatureTypeCustomData(const FeatureTypeHandler<T, U, V>& handler);

    /// The available features of the handler's type that are not deactivated.
    Features GetFeatures(const Handler& handler);
    bool IsFeatureDeactivated(const FeatureData& feature) { return IsFeatureDeactivated(feature.Id()); }
    bool IsFeatureDeactivated(const std::string& id);
    /// Single instance.
    bool IsFeatureActivated(const Handler& handler);
    AvailabilityState GetAvailabilityForFeature(const Ref<FeatureData>& feature);

    /// The handler of the record's type; throws when none is registered.
    Handler FeatureHandler(const FeatureData& feature);

    std::string GetCommaSeperatedListOfActiveFeaturesIds();
    std::string GetCommaSeperatedListOfActiveFeatureTypes();

    struct ActiveFeatureLists
    {
        std::string types;
        std::string ids;
    };
    /// Both lists from one look at the active features, for an analytics event that carries both.
    ActiveFeatureLists GetCommaSeperatedListsOfActiveFeatures();
    /// The distinct types of the active features whose handlers carry MainMapFeatureAttribute.
    std::vector<std::string> GetAllMainMapActiveFeatureTypes();

    /// Lets the user-settings merge take in `part` before the features' part.
    void AddMergeDependency(const Type& part);

    /// The screen has faded to black: handlers may switch features, and the stabilized clock catches up.
    void FadedToBlack();

    // The server clock.
    void ServerTimeUpdated(int serverTime);
    void ApplicationWillEnterForeground();

    std::int64_t GetTimeLeftToFeatureEnd(const Ref<FeatureData>& feature);
    int GetTimeLeftToFeatureActivationWindowClose(const Ref<FeatureData>& feature);
    int GetTimePassedSinceFeatureActivation(const ActivatedInstance& instance);
    int GetTimeLeftToFeatureDurationEnd(const Handler& handler, const ActivatedInstance& instance);
    int GetStabilizedTimeLeftToFeatureEnd(const Ref<FeatureData>& feature);
    int GetStabilizedTimePassedSinceFeatureActivation(const ActivatedInstance& instance);

    // The manager's own refresh of the lists, for a feature whose own endpoint failed (FeatureSynchronization.cpp).

    /// Does nothing while a refresh runs. Else asks for the lists on the manager's own fiber; `callback`, if any,
    /// then gets the error text, or none once the lists have been applied.
    void UpdateFeatureLists(std::function<void(std::optional<std::string>)> callback = {});
    /// While the refresh's fiber runs.
    bool IsUpdatingFeatureList() const;
    /// Ends once no refresh runs.
    Routine WaitForFeatureListUpdate();

    const Ref<IFeatureManagerAnalytics>& Analytics() const { return analytics; }
    const Ref<IFeaturesCloud>& FeaturesCloud() const { return featuresCloud; }

protected:
    Ref<FeatureTypeCustomData> GetUntypedFeatureTypeCustomData(const Handler& handler) override;

private:
    Ref<FeatureManagerPersistableState> State() const;
    int StoredServerTimeStamp() const;
    void SaveLocalSettings();
    bool IsRegistered(const Handler& handler) const;
    /// Registered; else the early call is reported.
    bool IsReady(const Handler& handler);
    Features WithoutDeactivated(const Features& features);

    /// The stored list, or none without a record.
    std::vector<Ref<ActivatedFeatureInstanceData>>* UnfilteredInstances(const Handler& handler) const;
    void CheckSingleInstance(const Handler& handler) const;
    ActivationState GetActivationState(const Handler& handler, const FeatureData& feature);
    void AttachMetaData(const FeatureTypeData& typeData) const;
    /// GetFeatureTypeData's record in a state already looked up.
    Ref<FeatureTypeData> TypeDataIn(const FeatureManagerPersistableState& state, const Handler& handler) const;

    /// The stored instances of the handler's type with their metadata attached, which GetActivatedFeatures filters;
    /// none when the handler is not ready or its type has no record, which are reported. Timers ask for them in every
    /// frame, so nothing here copies them.
    const ActivatedInstances* ActivatedCandidates(const Handler& handler);
    const ActivatedInstances* ActivatedCandidates(const Handler& handler, const FeatureManagerPersistableState& state);
    /// Appends GetActivatedFeatures' instances.
    void AddActivated(const Handler& handler, const FeatureManagerPersistableState& state,
                      ActivatedInstances& activated);
    bool IsUsable(const Handler& handler, const ActivatedFeatureInstanceData& instance) const;

    /// Deactivation without its analytics report.
    void Deactivate(const Handler& handler, const ActivatedInstance& instance);
    void UpgradeOutdatedMetaData(const Handler& handler);
    void UpdateActivatedFeatures(const SynchronizationData& data);
    void DeactivateExpiredFeaturesWithoutMetaData();

    void ScheduleNotifications(const Handler& handler, const ActivatedInstance& instance);
    void CancelNotifications(const Handler& handler, const ActivatedInstance& instance);

    void ReportMetaDataFailure(const FeatureData& feature, const Type& metaDataClass, const std::exception& error);

    Ref<player_state::ITimeTracker> timeTracker;
    Ref<Settings> settings;
    Ref<player_state::IUserSettings> userSettings;
    Ref<IFeatureAvailabilityModel> availabilityModel;
    Ref<IFeaturesCloud> featuresCloud;
    Ref<IFeatureManagerAnalytics> analytics;
    Ref<device::local_notifications::IScheduler> scheduler;
    Ref<IPersistedFeaturesMetaDataCache> metaDataCache;

    std::vector<Handler> featureHandlers;
    bool featureHandlerRegistrationCompleted = false;

    Features cloudUpcomingFeatures;
    Features cloudAvailableFeatures;
    Features cloudUnavailableFeatures;
    Features cloudUnsupportedFeatures;

    /// By the metadata table itself; the key keeps the table alive. None for a table that could not be read.
    std::unordered_map<Ref<JsonMap>, Ref<FeatureMetaData>> deserializedMetaData;
    /// The instances whose unreadable metadata was reported, once each.
    std::vector<std::string> reportedMetaDataFailures;
    /// The type of each local instance id handed out in this run.
    std::map<std::string, std::string> localFeatureTypes;

    mutable int serverTimeStamp = 0;

    Routine RefreshFeatureLists(std::function<void(std::optional<std::string>)> callback);
    Ref<Fiber> featureUpdateFiber;
    bool isUpdatingFeatureLists = false;
};

} // namespace fizzmere::liveops
