#pragma once

#include "core/object/Ref.h"
#include "core/routine/Routine.h"

namespace fizzmere::ui {
class UIView;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::accounts {

class ICloudSynchronizableDataDistributor;
class ICloudSynchronizer;
class IDeviceRegistrator;

/// Decides when the game synchronizes with the backend, and hands the downloaded data over whenever the map or the
/// level screen is about to appear. The first run of a process registers the device and counts as a new session.
/// A run asked for while another one is going on is dropped.
class CloudSynchronizationHandler : public Object
{
public:
    CloudSynchronizationHandler(Ref<ICloudSynchronizableDataDistributor> distributor,
                                Ref<ICloudSynchronizer> synchronizer,
                                Ref<foundation::IApplicationLifeCycleEvents> lifeCycle,
                                Ref<IDeviceRegistrator> deviceRegistrator);

    /// Starts a run of the modules that follow every change, and returns at once.
    void SynchronizeCloud() { Synchronize(false); }
    void ApplicationEnterForeground() { Synchronize(true); }

    /// Starts a run on a fiber of its own, and returns at once.
    void Synchronize(bool isNewSession);

    bool HasSynced() const { return hasSynced; }

    /// Whether a run that this handler started is still going on.
    bool IsSynchronizing() const { return runningRuns > 0; }

private:
    void HandleViewWillAppear(ui::UIView& view);
    Routine RunSynchronization(bool isNewSession);

    Ref<ICloudSynchronizableDataDistributor> distributor;
    Ref<ICloudSynchronizer> synchronizer;
    Ref<IDeviceRegistrator> deviceRegistrator;
    bool hasSynced = false;
    int runningRuns = 0;
};

} // namespace fizzmere::accounts
