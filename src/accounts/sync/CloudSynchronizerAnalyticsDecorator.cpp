/*
 * Wraps a cloud synchronizer and adds analytics around it. Registration and the toggle go straight
 * to the inner object, while Synchronize lets the inner run finish, reads its result and then logs
 * an event if the run started a session. Whether a run has ever succeeded is read from a signed
 * local record at construction, kept in memory after that, and written back at the first success.
 */
#include "accounts/sync/CloudSynchronizerAnalyticsDecorator.h"

#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::accounts {

namespace {

struct Storage
{
    bool hasEverSynced = false;
};

struct CloudSynchronizedEvent
{
    analytics::RequiredParam<bool> isFirstSynchronization;
};

auto StoredState()
{
    return runtime::SignedRecord<Storage>("CloudSynchronization", "SynchronizationState");
}

} // namespace

CloudSynchronizerAnalyticsDecorator::CloudSynchronizerAnalyticsDecorator(Ref<ICloudSynchronizer> inner,
                                                                         Ref<analytics::IAnalytics> analytics)
    : inner(std::move(inner)), analytics(std::move(analytics)), hasEverSynced(StoredState()->Load().hasEverSynced)
{}

void CloudSynchronizerAnalyticsDecorator::RegisterCloudSynchronizable(Ref<ICloudSynchronizable> cloudSynchronizable,
                                                                      int priority)
{
    inner->RegisterCloudSynchronizable(std::move(cloudSynchronizable), priority);
}

Routine CloudSynchronizerAnalyticsDecorator::Synchronize(Ref<EnumeratorResult<bool>> result, bool isNewSession)
{
    // Waits for the whole inner run, which sets the result; a refused or failed run is neither
    // reported nor remembered.
    co_yield inner->Synchronize(result, isNewSession);
    if (!result->value)
        co_return;

    // The parameter says the opposite of its name, and the reports are built on that.
    if (isNewSession)
        analytics->LogEvent(CloudSynchronizedEvent{.isFirstSynchronization = hasEverSynced});
    // Comes after the event, which needs the old value: if the first success starts a session it
    // sends false, and later session starts send true. The exchange limits the save to the first
    // success, even when that run starts no session and sends no event.
    if (!std::exchange(hasEverSynced, true))
        StoredState()->Save({.hasEverSynced = true});
}

void CloudSynchronizerAnalyticsDecorator::ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled)
{
    inner->ToggleSynchronizationForUserAuthenticatedSynchronisers(enabled);
}

bool CloudSynchronizerAnalyticsDecorator::IsSynchronizationEnabledForUserAuthenticatedSynchronisers() const
{
    return inner->IsSynchronizationEnabledForUserAuthenticatedSynchronisers();
}

void RegisterSynchronizationTypes(TypeModule& module)
{
    // The JSON key belongs to the saved record: under another name, a saved true would no longer
    // be found.
    module.Add<Storage>("VelmoraModules.CloudSynchronization.Storage").Json("hasEverSynced", &Storage::hasEverSynced);
    module.Add<CloudSynchronizedEvent>("VelmoraModules.CloudSynchronization.CloudSynchronizedEvent")
        .Attributes(analytics::EventAttribute{"cloudSynchronized"})
        .Field("IsFirstSynchronization", &CloudSynchronizedEvent::isFirstSynchronization);
}

} // namespace fizzmere::accounts
