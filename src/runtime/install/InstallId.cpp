/*
 * Keeps the id both in memory and in a signed local record. The constructor loads the record once,
 * after which Get and IsSet read only the memory copy, while Set and Delete change both.
 */
#include "runtime/install/InstallId.h"

#include "foundation/boot/SystemBuilder.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::runtime {

InstallId::InstallId(Ref<ILocalStorageObject<PersistedInstallId>> localStorage)
    : localStorage(localStorage), persistedInstallId(localStorage->Load())
{}

void InstallId::Set(std::string id)
{
    persistedInstallId.value = std::move(id);
    localStorage->Save(persistedInstallId);
    // Raised last, so a listener that calls Get already sees the new id.
    ValueSet.Raise();
}

bool InstallId::IsSet() const
{
    return persistedInstallId.value && !persistedInstallId.value->empty();
}

void InstallId::Delete()
{
    localStorage->Delete();
    // Loading after the deletion gives the copy the state that the next start would load.
    persistedInstallId = localStorage->Load();
}

foundation::SystemBuilder InstallIdSystemBuilder()
{
    return [] {
        auto record = SignedRecord<PersistedInstallId>("installId", "persistedInstallId");
        return foundation::Publish<IInstallId>(New<InstallId>(record));
    };
}

} // namespace fizzmere::runtime
