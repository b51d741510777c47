/*
 * Loads the registration once at construction, serves it from memory from then on, and writes it
 * to an encrypted, signed preference whenever it is replaced.
 */
#include "accounts/user/UserCache.h"

#include "core/types/TypeRegistry.h"
#include "runtime/prefs/EncryptedString.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::accounts {

using namespace runtime;

UserCache::UserCache()
    : storage(New<LocalStorageJSONObject<Registration>>(
          New<EncryptedString>(New<PlayerPrefsSignedString>("UserAccounts", "GeneralPersistedState")))),
      registration(storage->Load())
{}

// Replaces all three fields in one save: to change only one, start from a copy of GetRegistration,
// or the others are lost.
void UserCache::SetRegistration(Registration value)
{
    registration = std::move(value);
    storage->Save(registration);
}

void UserCache::RegisterTypes(TypeModule& module)
{
    // The preference and the JSON keys are the same as in PersistedStateHandler, so a key changed
    // in one must change in both.
    module.Add<Registration>("VelmoraModules.UserSynchronization.PersistedState")
        .Json("cloudUser", &Registration::cloudUser)
        .Json("cloudUserHash", &Registration::cloudUserHash)
        .Json("previousExternalId", &Registration::previousExternalId);
}

} // namespace fizzmere::accounts
