/*
 * Builds a feature manager by hand with its settings, timers, reminders and metadata cache, and
 * feeds it the input a backend would give. Launch wires the objects in order of dependency and
 * raises the end of the boot last. Restart saves the settings, drops the old objects and launches
 * again, so a new run knows only what was stored. The remaining methods pass server times, feature
 * lists or cloud settings to the manager or to the user settings, and State reads the result back.
 */
#include "tests/support/FeatureManagerFixture.h"

#include "cloud/records/FeatureRecords.h"
#include "cloud/records/UserSettingsRecords.h"
#include "device/local_notifications/PlatformAdapter.h"
#include "device/local_notifications/Scheduler.h"
#include "device/local_notifications/Settings.h"
#include "liveops/features/FeatureAvailabilityModel.h"
#include "liveops/features/FeatureManagerAnalytics.h"
#include "liveops/features/FeatureMergeUtil.h"
#include "player_state/settings/UserSettingsManager.h"
#include "player_state/timers/TimeTracker.h"
#include "runtime/json/JsonSerializer.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/tools/VelmoraDateTime.h"

namespace fizzmere::liveops {

namespace {

// Stands in for the boot: the event is raised by hand at the end of Launch, and the previous
// session counts as one that completed its boot.
struct LifeCycle : foundation::IApplicationLifeCycleEvents
{
    void BootWasCompleted() override { BootCompleted.Raise(); }
    bool DidCompleteBootstrappingPreviousSession() const override { return true; }
};

} // namespace

FeatureManagerFixture::FeatureManagerFixture()
{
    // `recording` already exists here, because its initializer in the class runs before this body.
    // Launch needs it for the analytics.
    Launch();
}

FeatureManagerFixture::~FeatureManagerFixture() = default;

// Each object is made after those it receives, so the order of these lines matters. `recording` is
// not replaced, so EventNames() still holds the events from before a restart.
void FeatureManagerFixture::Launch()
{
    lifeCycle = New<LifeCycle>();
    timeTracker = New<player_state::TimeTracker>(*lifeCycle);
    userSettings = New<player_state::UserSettingsManager>();
    analytics = New<FeatureManagerAnalytics>(recording, New<FeatureReceivedEventLoggingStateHandler>(
                                                            FeatureReceivedEventLoggingStateHandler::GameStorage()));
    reminders = New<device::local_notifications::NotificationRepository>(
        runtime::SignedRecord<device::local_notifications::NotificationList>("LocalNotifications", "Notifications"),
        New<runtime::VelmoraDateTime>());
    scheduler = New<device::local_notifications::Scheduler>(
        New<device::local_notifications::NullPlatformAdapter>(), reminders,
        New<device::local_notifications::Settings>(
            runtime::SignedRecord<device::local_notifications::PersistentSettings>("LocalNotifications", "Enabled")));
    cache = New<PersistedFeaturesMetaDataCache>(PersistedFeaturesMetaDataCache::Storage());
    manager = New<FeatureManager>(
        timeTracker, New<player_state::UserSettingsGetter<FeatureManagerPersistableState>>(userSettings), userSettings,
        New<FeatureAvailabilityModel>(analytics), nullptr, analytics, scheduler, cache);
    // The fixture calls nothing on these two objects; `kept` holds them so that they live as long
    // as the run.
    kept = {New<FeatureMetaDataUpdating>(manager, manager, cache, New<FeatureMetaDataPruning>(cache)),
            New<LocalFeatureMetaDataUpdating>(manager, cache, lifeCycle, userSettings)};
    // SetUp is called on the type and not on an object, so every launch must hand it the new merge
    // helper, analytics and manager in place of those of the run before.
    FeatureManagerPersistableState::SetUp(New<FeatureMergeUtil>(analytics), analytics, manager);
    // Comes last, so that everything built above exists when the event is raised.
    lifeCycle->BootWasCompleted();
}

void FeatureManagerFixture::Restart()
{
    // Saving must come before the release, as the next launch starts from stored data. The objects
    // are then let go users first: `kept` was given the manager and the cache, the manager was
    // given the cache, the settings and the timers. The time tracker was built on the old life
    // cycle, which Launch replaces first.
    userSettings->SaveLocalSettings();
    kept.clear();
    manager = nullptr;
    cache = nullptr;
    userSettings = nullptr;
    timeTracker = nullptr;
    Launch();
}

void FeatureManagerFixture::Register(const std::vector<Ref<IFeatureTypeHandler>>& handlers)
{
    manager->RegisterFeatureHandlers(handlers);
}

void FeatureManagerFixture::SetServerTime(int serverTime)
{
    manager->ServerTimeUpdated(serverTime);
}

void FeatureManagerFixture::Receive(std::vector<Ref<FeatureData>> available, std::vector<Ref<FeatureData>> unavailable,
                                    std::vector<Ref<FeatureData>> upcoming, std::vector<Ref<FeatureData>> unsupported)
{
    // The running instances are read from the manager at this moment. One that is activated but
    // appears in none of the four lists is therefore still reported as running.
    SynchronizationData data;
    for (const auto& instance : manager->GetAllActivatedFeaturesUnfiltered())
        data.reportedRunningFeatureInstances.push_back(instance->Id());
    data.cloudAvailableFeatures = std::move(available);
    data.cloudUnavailableFeatures = std::move(unavailable);
    data.cloudUpcomingFeatures = std::move(upcoming);
    data.cloudUnsupportedFeatures = std::move(unsupported);
    manager->OnReceiveFeaturesFromServer(data);
}

void FeatureManagerFixture::FadeToBlack()
{
    manager->FadedToBlack();
}

void FeatureManagerFixture::Merge(const FeatureManagerPersistableState& cloud)
{
    cloud::UserSettingsDTO document;
    // The cloud state is turned into JSON under "fmps", the only key in the private part; the
    // public part stays empty. The merge thus sees no other settings from the cloud.
    document.privateSettings = JsonMap::Of({{"fmps", runtime::JsonSerializer::ObjectToHashtable(cloud)}});
    document.publicSettings = JsonMap::Of({});
    userSettings->MergeLocalWithData(document);
}

void FeatureManagerFixture::SwitchUser(const FeatureManagerPersistableState& cloud)
{
    // The private part comes first and the public part second. Unlike Merge, this replaces the
    // local parts.
    userSettings->ReplaceParts(
        {JsonMap::Of({{"fmps", runtime::JsonSerializer::ObjectToHashtable(cloud)}}), JsonMap::Of({})});
}

Ref<FeatureData> FeatureManagerFixture::Feature(std::string id, std::string type, std::int64_t startAt,
                                                std::int64_t endAt, int maxDuration, int minDuration, Ref<JsonMap> meta,
                                                int metaVersion)
{
    // Goes through the transfer record and FromDTO, so a test's feature passes the same conversion
    // as a received one. Note that maxDuration comes before minDuration in the parameters.
    cloud::FeatureDTO dto;
    dto.id = std::move(id);
    dto.type = std::move(type);
    dto.startAt = startAt;
    dto.endAt = endAt;
    dto.maxDuration = maxDuration;
    dto.minDuration = minDuration;
    dto.meta = std::move(meta);
    dto.metaVersion = metaVersion;
    return FeatureData::FromDTO(dto);
}

Ref<FeatureManagerPersistableState> FeatureManagerFixture::State() const
{
    // Asks the current settings object on each call, so after Restart a test should call this
    // again and not use an earlier result.
    return userSettings->GetSettings<FeatureManagerPersistableState>();
}

} // namespace fizzmere::liveops
