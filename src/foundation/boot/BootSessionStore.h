#pragma once

#include "runtime/prefs/LocalStorage.h"

// Remembers across runs whether the last one booted to the end, so that a crash during the boot is noticed.

namespace fizzmere::foundation {

class IApplicationLifeCycleEvents;

struct SessionDto
{
    bool lastSessionCompletedBoot = false;
    bool currentSessionCompletedBoot = false;
};

/// Remembers across runs whether a run got as far as the end of its boot.
class IBootSessionStore : public virtual Object
{
public:
    virtual void SetBootCompleted() = 0;

    /// Makes the stored current run the previous one.
    virtual void TransferSession() = 0;
    virtual bool DidCompleteBootstrappingPreviousSession() const = 0;
};

class BootSessionStoreStore : public IBootSessionStore
{
public:
    explicit BootSessionStoreStore(Ref<runtime::ILocalStorageObject<SessionDto>> localStorageObject);

    void SetBootCompleted() override;
    void TransferSession() override;
    bool DidCompleteBootstrappingPreviousSession() const override;

private:
    Ref<runtime::ILocalStorageObject<SessionDto>> localStorageObject;
    SessionDto sessionDto;
};

/// Keeps the store in step with this run's boot.
class BootSessionMonitor : public Object
{
public:
    BootSessionMonitor(Ref<IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                       Ref<IBootSessionStore> bootSessionStore);

    void Initialize();

private:
    void OnBootCompleted();

    Ref<IApplicationLifeCycleEvents> applicationLifeCycleEvents;
    Ref<IBootSessionStore> bootSessionStore;
};

} // namespace fizzmere::foundation
