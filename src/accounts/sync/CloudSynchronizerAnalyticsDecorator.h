/*
 * Declares a decorator that stands in for the synchronizer it wraps: callers use the same
 * interface, calls are forwarded to `inner`, and Synchronize adds the reporting afterwards.
 */
#pragma once

#include "accounts/sync/CloudSynchronizer.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::accounts {

/// Reports every synchronization that starts a session, and remembers that one has ever gone through.
class CloudSynchronizerAnalyticsDecorator : public ICloudSynchronizer
{
public:
    CloudSynchronizerAnalyticsDecorator(Ref<ICloudSynchronizer> inner, Ref<analytics::IAnalytics> analytics);

    void RegisterCloudSynchronizable(Ref<ICloudSynchronizable> cloudSynchronizable, int priority) override;
    Routine Synchronize(Ref<EnumeratorResult<bool>> result, bool isNewSession) override;
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) override;
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() const override;

private:
    Ref<ICloudSynchronizer> inner;
    Ref<analytics::IAnalytics> analytics;
    // Loaded at construction and turned true by the first successful run; it is never set back to
    // false.
    bool hasEverSynced;
};

void RegisterSynchronizationTypes(TypeModule& module);

} // namespace fizzmere::accounts
