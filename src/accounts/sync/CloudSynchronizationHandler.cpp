/*
 * Starts synchronization runs at the end of boot and on each return to the foreground, and
 * triggers delivery of what they fetched. Each run gets its own fiber, and the synchronizer itself
 * turns away overlapping ones. Fetched data is handed over at the end of a completed run, and also
 * when a map or level view is about to appear.
 */
#include "accounts/sync/CloudSynchronizationHandler.h"

#include "accounts/device/DeviceRegistrator.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/logging/Log.h"
#include "ui/views/UIViewManager.h"

// The two screens at which the game can take new data belong to the game's own folders.
#include "level/game_screen/GameView.h"
#include "map/MapViewBase.h"

namespace fizzmere::accounts {

using runtime::Log;

namespace {

constexpr runtime::Category LogCategory{"CloudSynchronizationHandler"};

} // namespace

CloudSynchronizationHandler::CloudSynchronizationHandler(Ref<ICloudSynchronizableDataDistributor> distributor,
                                                         Ref<ICloudSynchronizer> synchronizer,
                                                         Ref<foundation::IApplicationLifeCycleEvents> lifeCycle,
                                                         Ref<IDeviceRegistrator> deviceRegistrator)
    : distributor(std::move(distributor)),
      synchronizer(std::move(synchronizer)),
      deviceRegistrator(std::move(deviceRegistrator))
{
    // With no view manager at construction, the view trigger is never connected, and delivery
    // happens only after completed runs.
    if (const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance())
        views->ViewWillAppear.Subscribe(this, &CloudSynchronizationHandler::HandleViewWillAppear);
    lifeCycle->ApplicationWillEnterForeground.Subscribe(this, &CloudSynchronizationHandler::ApplicationEnterForeground);
    lifeCycle->BootCompleted.Subscribe(this, &CloudSynchronizationHandler::SynchronizeCloud);
}

void CloudSynchronizationHandler::Synchronize(bool isNewSession)
{
    New<Fiber>()->Start(RunSynchronization(isNewSession));
}

void CloudSynchronizationHandler::HandleViewWillAppear(ui::UIView& view)
{
    // A view without an owner has no components to look up, so it's passed over.
    const auto owner = view.Owner();
    if (owner && (owner->GetComponent<map::MapViewBase>() || owner->GetComponent<level::GameView>()))
        distributor->Deliver();
}

Routine CloudSynchronizationHandler::RunSynchronization(bool isNewSession)
{
    // A count rather than a flag, because runs can overlap here until the synchronizer declines
    // the later one. The exit hook lowers it on the early return too.
    ++runningRuns;
    co_yield Fiber::OnExit{[this] { --runningRuns; }};

    if (!hasSynced)
    {
        // Overrides the argument: boot completion passes false, yet as the first run it still
        // includes the modules that follow new sessions only.
        isNewSession = true;
        // Set before the routine waits for the registration, so that a second run started
        // meanwhile doesn't register the device again.
        hasSynced = true;
        co_yield deviceRegistrator->CreateOrUpdateDevice(cloud::RequestPriority::Default);
    }

    Log::Info(LogCategory,
              std::string("Running cloud synchronization, isNewSession =") + (isNewSession ? "True" : "False"));
    const auto synchronized = New<EnumeratorResult<bool>>();
    co_yield synchronizer->Synchronize(synchronized, isNewSession);
    if (!synchronized->value)
    {
        Log::Info(LogCategory, "Cloud synchronization was already in progress, and was aborted.");
        co_return;
    }
    Log::Info(LogCategory, "Cloud synchronization completed");
    distributor->Deliver();
}

} // namespace fizzmere::accounts
