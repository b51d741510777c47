/*
 * Holds two crash flags in memory and writes the whole record back after each change, so memory
 * and storage move together.
 */
#include "crash/reporting/CrashRepository.h"

#include "core/types/TypeRegistry.h"
#include "runtime/prefs/LocalStorage.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

namespace fizzmere::crash::reporting {

// The load goes through the member because the parameter of the same name has already been moved
// from.
CrashRepository::CrashRepository(Ref<runtime::ILocalStorageObject<StorageContainer>> localStorageObject)
    : localStorageObject(std::move(localStorageObject)), container(this->localStorageObject->Load())
{}

void CrashRepository::RegisterTypes(TypeModule& module)
{
    module.Add<StorageContainer>("VelmoraModules.Embrace.CrashRepository.StorageContainer")
        .Json("DidCrashInCurrentSession", &StorageContainer::didCrashInCurrentSession)
        .Json("DidCrashInLastSession", &StorageContainer::didCrashInLastSession);
}

void CrashRepository::Initialize()
{
    // Copy first, then clear: a stored current flag of true becomes last = true, current = false.
    // In the other order every earlier crash would be lost.
    container.didCrashInLastSession = container.didCrashInCurrentSession;
    container.didCrashInCurrentSession = false;
    Save();
}

void CrashRepository::Save()
{
    localStorageObject->Save(container);
}

void CrashRepository::SetDidCrashCurrentSession()
{
    container.didCrashInCurrentSession = true;
    Save();
    // The alert may be the last thing that this process does, so the flag reaches the disk before it.
    runtime::VelmoraPlayerPrefs::WriteNow();
}

} // namespace fizzmere::crash::reporting
