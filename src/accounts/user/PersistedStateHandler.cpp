/*
 * Keeps the registration in memory and writes the whole record, as JSON in an encrypted and signed
 * preference, each time a setter changes one field; it is read only once, at construction.
 */
#include "accounts/user/PersistedStateHandler.h"

#include "core/types/TypeRegistry.h"
#include "runtime/prefs/EncryptedString.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::accounts {

using namespace runtime;

// `storage` must stay declared before `state` in the class, because members are built in that
// order and `state` is loaded through it.
PersistedStateHandler::PersistedStateHandler()
    : storage(New<LocalStorageJSONObject<PersistedState>>(
          New<EncryptedString>(New<PlayerPrefsSignedString>("UserAccounts", "GeneralPersistedState")))),
      state(storage->Load())
{}

void PersistedStateHandler::SetCachedUser(std::optional<CloudUser> cloudUser)
{
    state.cloudUser = std::move(cloudUser);
    Save();
}

// UserRegistrator compares this with the hash of the current information. An empty hash never
// matches, so it does not hold back a new request.
void PersistedStateHandler::SetUserHash(std::optional<std::string> hash)
{
    state.cloudUserHash = std::move(hash);
    Save();
}

void PersistedStateHandler::SetPreviousExternalId(std::optional<std::string> previousExternalId)
{
    state.previousExternalId = std::move(previousExternalId);
    Save();
}

void PersistedStateHandler::RegisterTypes(TypeModule& module)
{
    module.Add<PersistedState>("VelmoraModules.UserSynchronization.PersistedState")
        .Json("cloudUser", &PersistedState::cloudUser)
        .Json("cloudUserHash", &PersistedState::cloudUserHash)
        .Json("previousExternalId", &PersistedState::previousExternalId);
}

} // namespace fizzmere::accounts
