#pragma once

#include "runtime/prefs/LocalStorage.h"

#include <vector>

// When the game was first installed on this device.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::runtime {

class IVelmoraDateTime;

class IInstallTime : public virtual Object
{
public:
    virtual int GetSecondsSinceFirstInstall() const = 0;
};

/// Fixes the install time on the first run: now, unless a record of an older module holds an earlier time.
class InstallTime : public IInstallTime
{
public:
    InstallTime(Ref<IVelmoraDateTime> velmoraDateTime, Ref<ILocalStorageString> installTimeStore,
                const std::vector<Ref<ILocalStorageString>>& oldInstallTimeStores);

    int GetSecondsSinceFirstInstall() const override;

private:
    Ref<IVelmoraDateTime> velmoraDateTime;
    Ref<ILocalStorageString> installTimeStore;
};

foundation::SystemBuilder InstallTimeTrackingSystemBuilder();

} // namespace fizzmere::runtime
