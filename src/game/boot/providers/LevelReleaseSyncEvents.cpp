/*
 * Offers two separate sync signals drawn from the view manager: SafeToSync on its fade to black,
 * and TriggerSync when a view is about to be released, passed on through a registry. The first
 * builder publishes the provider and the registry; the second needs that registry to add the
 * released-view trigger.
 */
#include "game/boot/providers/LevelReleaseSyncEvents.h"

#include "foundation/boot/SystemBuilder.h"
#include "game/boot/providers/RaiseOnFadedToBlack.h"
#include "ui/views/UIViewManager.h"

#include <algorithm>

namespace fizzmere::game {

LevelReleaseSyncEventProvider::LevelReleaseSyncEventProvider(ui::UIViewManager& views)
{
    RaiseOnFadedToBlack(views, *this, SafeToSync);
}

void SyncEventTriggerRegistry::Register(Ref<ILevelReleaseSyncEventTrigger> trigger)
{
    // A second subscription to the same trigger would raise the registry's TriggerSync twice for
    // one firing.
    if (std::ranges::find(registry, trigger) != registry.end())
        return;
    registry.push_back(trigger);
    trigger->TriggerSync.Subscribe(this, &SyncEventTriggerRegistry::OnTriggerSync);
}

ViewWillReleaseSyncEventTrigger::ViewWillReleaseSyncEventTrigger(ui::UIViewManager& views)
{
    views.OnViewWillRelease.Subscribe(this, &ViewWillReleaseSyncEventTrigger::OnViewWillRelease);
}

foundation::SystemBuilder LevelReleaseClientSystemBuilder()
{
    return [](Ref<ui::UIViewManager> views) {
        return foundation::Publish<liveops::ILevelReleaseSyncEventProvider, ILevelReleaseSyncEventTriggerRegistry>(
            New<LevelReleaseSyncEventProvider>(*views), New<SyncEventTriggerRegistry>());
    };
}

foundation::SystemBuilder LevelReleaseSyncEventsRegistrationSystemBuilder()
{
    return [](Ref<ui::UIViewManager> views, Ref<ILevelReleaseSyncEventTriggerRegistry> registry) {
        // The registry stores the reference, which keeps the new trigger alive after this
        // builder's function returns.
        registry->Register(New<ViewWillReleaseSyncEventTrigger>(*views));
    };
}

} // namespace fizzmere::game
