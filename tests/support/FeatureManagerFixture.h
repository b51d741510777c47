#pragma once

#include "device/local_notifications/NotificationRepository.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/features/PersistedFeaturesMetaDataCache.h"
#include "tests/support/EngineTest.h"
#include "tests/support/RecordingAnalytics.h"

namespace fizzmere::player_state {
class TimeTracker;
class UserSettingsManager;
} // namespace fizzmere::player_state

namespace fizzmere::liveops {

/// The feature manager with the game's own settings, timers, reminders, metadata cache and feature analytics, without
/// the network: a test hands it server times and lists as the backend would, and fades the screen to black.
class FeatureManagerFixture : public EngineTest
{
protected:
    FeatureManagerFixture();
    ~FeatureManagerFixture() override;

    /// A new start of the game on the same stored data. Register the handlers again afterwards.
    void Restart();

    /// Registers the handlers in one bulk registration, after the dummy.
    void Register(const std::vector<Ref<IFeatureTypeHandler>>& handlers);

    /// What every answer with "time" does.
    void SetServerTime(int serverTime);

    /// Applies a feature-list answer. Every instance activated now counts as reported running, as in a request.
    void Receive(std::vector<Ref<FeatureData>> available, std::vector<Ref<FeatureData>> unavailable = {},
                 std::vector<Ref<FeatureData>> upcoming = {}, std::vector<Ref<FeatureData>> unsupported = {});

    /// The screen has faded to black between two views.
    void FadeToBlack();

    /// Merges a cloud copy of the features' part, as a synchronization does when another device was first.
    void Merge(const FeatureManagerPersistableState& cloud);

    /// Overwrites the live settings with a cloud copy holding this features' part, as a switch of user does.
    void SwitchUser(const FeatureManagerPersistableState& cloud);

    /// A scheduled record as the backend sends it.
    static Ref<FeatureData> Feature(std::string id, std::string type, std::int64_t startAt, std::int64_t endAt,
                                    int maxDuration = 0, int minDuration = 0, Ref<JsonMap> meta = JsonMap::Of({}),
                                    int metaVersion = 0);

    Ref<FeatureManagerPersistableState> State() const;
    std::vector<std::string> EventNames() const { return recording->Names(); }

    Ref<foundation::IApplicationLifeCycleEvents> lifeCycle;
    Ref<player_state::TimeTracker> timeTracker;
    Ref<player_state::UserSettingsManager> userSettings;
    Ref<RecordingAnalytics> recording = New<RecordingAnalytics>();
    Ref<IFeatureManagerAnalytics> analytics;
    /// The game's own scheduler, on a device that shows nothing; its repository holds what is scheduled.
    Ref<device::local_notifications::INotificationRepository> reminders;
    Ref<device::local_notifications::IScheduler> scheduler;
    Ref<PersistedFeaturesMetaDataCache> cache;
    Ref<FeatureManager> manager;

private:
    void Launch();

    std::vector<Ref<Object>> kept;
};

} // namespace fizzmere::liveops
