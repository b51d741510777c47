/*
 * Turns device resumes and the end of the boot into events for the game's modules. One flag,
 * hasBooted, links the two: it lets the completion through once and holds back resumes until then.
 * The builder wires one session store into both the events object and the monitor.
 */
#include "foundation/boot/ApplicationLifeCycleEvents.h"

#include "device/activity/ActivityManager.h"
#include "foundation/boot/BootSessionStore.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::foundation {

constexpr std::string_view DOMAIN_NAMESPACE = "ApplicationLifeCycle";

ApplicationLifeCycleEvents::ApplicationLifeCycleEvents(Ref<IBootSessionStore> bootSessionStore)
    : bootSessionStore(std::move(bootSessionStore))
{
    device::ActivityManager::CreateReceiver();
    device::ActivityManager::onResumeEvent.Subscribe(this, &ApplicationLifeCycleEvents::AppWillEnterForeground);
}

void ApplicationLifeCycleEvents::BootWasCompleted()
{
    // The flag is set before the event is raised, so a subscriber that calls this again does not
    // raise it twice.
    if (!std::exchange(hasBooted, true))
        BootCompleted.Raise();
}

bool ApplicationLifeCycleEvents::DidCompleteBootstrappingPreviousSession() const
{
    return bootSessionStore->DidCompleteBootstrappingPreviousSession();
}

void ApplicationLifeCycleEvents::AppWillEnterForeground()
{
    if (hasBooted)
        ApplicationWillEnterForeground.Raise();
}

SystemBuilder ApplicationLifeCycleSystemBuilder()
{
    return [] {
        auto store = New<BootSessionStoreStore>(runtime::SignedRecord<SessionDto>(DOMAIN_NAMESPACE, "BootSession"));
        auto events = New<ApplicationLifeCycleEvents>(store);
        auto monitor = New<BootSessionMonitor>(events, store);
        monitor->Initialize();
        // Published under the interface, because the boot later asks for exactly that type.
        return Publish<IApplicationLifeCycleEvents>(events).Keep(monitor);
    };
}

} // namespace fizzmere::foundation
