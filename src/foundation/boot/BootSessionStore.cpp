/*
 * Two flags in one stored record tell a run whether the run before it booted to the end.
 * BootSessionMonitor first has the store shift the current flag into the previous one's place,
 * then sets the current flag again once the boot reports completion. A run that stops in between
 * leaves false for its successor.
 */
#include "foundation/boot/BootSessionStore.h"

#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

namespace fizzmere::foundation {

BootSessionStoreStore::BootSessionStoreStore(Ref<runtime::ILocalStorageObject<SessionDto>> localStorageObject)
    : localStorageObject(localStorageObject), sessionDto(localStorageObject->Load())
{}

void BootSessionStoreStore::SetBootCompleted()
{
    sessionDto.currentSessionCompletedBoot = true;
    localStorageObject->Save(sessionDto);
}

void BootSessionStoreStore::TransferSession()
{
    // A stored pair of last false, current true becomes last true, current false. A second call
    // before the boot completes would make both false and lose the answer.
    sessionDto.lastSessionCompletedBoot = std::exchange(sessionDto.currentSessionCompletedBoot, false);
    localStorageObject->Save(sessionDto);
}

bool BootSessionStoreStore::DidCompleteBootstrappingPreviousSession() const
{
    return sessionDto.lastSessionCompletedBoot;
}

BootSessionMonitor::BootSessionMonitor(Ref<IApplicationLifeCycleEvents> applicationLifeCycleEvents,
                                       Ref<IBootSessionStore> bootSessionStore)
    : applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)), bootSessionStore(std::move(bootSessionStore))
{}

void BootSessionMonitor::Initialize()
{
    bootSessionStore->TransferSession();
    // A run that dies while it boots never reaches a later write.
    runtime::VelmoraPlayerPrefs::WriteNow();
    // Subscribing comes after the transfer, which would otherwise move this run's own completion
    // into the previous run's place.
    applicationLifeCycleEvents->BootCompleted.Subscribe(this, &BootSessionMonitor::OnBootCompleted);
}

void BootSessionMonitor::OnBootCompleted()
{
    bootSessionStore->SetBootCompleted();
}

} // namespace fizzmere::foundation
