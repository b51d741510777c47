#pragma once

#include "accounts/sync/CloudSynchronizable.h"
#include "core/object/Event.h"

#include <vector>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {
class IEngineApplication;
}

namespace fizzmere::accounts {

/// Brings everything that the backend holds for the player up to date, one module after the other.
class ICloudSynchronizer : public virtual Object
{
public:
    /// Modules run by ascending authentication mode, then by descending priority, then as they registered.
    virtual void RegisterCloudSynchronizable(Ref<ICloudSynchronizable> cloudSynchronizable, int priority) = 0;

    /// Refused, with the result false, during another run and without a network.
    virtual Routine Synchronize(Ref<EnumeratorResult<bool>> result, bool isNewSession) = 0;

    /// Turning them off also drops what they have fetched and not yet been handed.
    virtual void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) = 0;
    virtual bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() const = 0;
};

class ISynchronizationEvents : public virtual Object
{
public:
    Event<> SynchronizationStarted;
    Event<> SynchronizationCompleted;
};

class ICloudSynchronizableDataDistributor : public virtual Object
{
public:
    /// Hands the modules what they have fetched, oldest first. The game picks a moment at which changes do no harm.
    virtual void Deliver() = 0;
};

/// Also the CloudSynchronizableRegistry (`entries`), the CloudCloudSynchronizableSorter (`SortEntries`), the
/// SynchronizedDataRepository (`storedData`, in memory only) and the CloudSynchronizableDataDistributor (`Deliver`).
class CloudSynchronizer : public ICloudSynchronizer,
                          public ISynchronizationEvents,
                          public ICloudSynchronizableDataDistributor
{
public:
    CloudSynchronizer(Ref<cloud::IAuthenticationProviderRepository> authentication,
                      Ref<runtime::IEngineApplication> application);

    void RegisterCloudSynchronizable(Ref<ICloudSynchronizable> cloudSynchronizable, int priority) override;
    Routine Synchronize(Ref<EnumeratorResult<bool>> result, bool isNewSession) override;
    void ToggleSynchronizationForUserAuthenticatedSynchronisers(bool enabled) override;
    bool IsSynchronizationEnabledForUserAuthenticatedSynchronisers() const override
    {
        return userAuthenticatedSynchronizersEnabled;
    }
    void Deliver() override;

private:
    struct RegistryKey
    {
        int priority = 0;
        Ref<ICloudSynchronizable> cloudSynchronizable;
    };

    struct Data
    {
        Ref<ICloudSynchronizable> owner;
        Any rawData;
    };

    void SortEntries();
    Routine SynchronizeOne(Ref<ICloudSynchronizable> module);

    Ref<cloud::IAuthenticationProviderRepository> authentication;
    Ref<runtime::IEngineApplication> application;
    std::vector<RegistryKey> entries;
    std::vector<Data> storedData;
    bool synchronizationInProgress = false;
    bool userAuthenticatedSynchronizersEnabled = true;
};

foundation::SystemBuilder CloudSynchronizableSystemBuilder();

} // namespace fizzmere::accounts
