#include "accounts/apple/PersistableStateHandler.h"

#include "core/types/TypeRegistry.h"
#include "runtime/prefs/EncryptedString.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::accounts::apple {

PersistableStateHandler::PersistableStateHandler(Ref<runtime::ILocalStorageObject<PersistableState>> record)
    : record(std::move(record)), state(this->record->Load())
{}

void PersistableStateHandler::SetAppleUser(std::optional<AppleUser> user)
{
    state.appleUser = std::move(user);
    record->Save(state);
}

void PersistableStateHandler::SetCredentialValidity(bool valid)
{
    state.hasValidCredentials = valid;
    record->Save(state);
}

Ref<runtime::ILocalStorageObject<PersistableState>> PersistableStateHandler::StoredRecord()
{
    using namespace runtime;
    return New<LocalStorageJSONObject<PersistableState>>(
        New<EncryptedString>(New<PlayerPrefsSignedString>("AppleSynchronization", "Persistence")));
}

void PersistableStateHandler::RegisterTypes(TypeModule& module)
{
    module.Add<AppleUser>("VelmoraModules.AppleSignin.AppleUser")
        .Json("userId", &AppleUser::userId)
        .Json("email", &AppleUser::email)
        .Json("displayName", &AppleUser::displayName)
        .Json("firstName", &AppleUser::firstName)
        .Json("idToken", &AppleUser::idToken);
    module.Add<PersistableState>("VelmoraModules.AppleSignin.PersistableState")
        .Json("appleUser", &PersistableState::appleUser)
        .Json("hasValidCredentials", &PersistableState::hasValidCredentials);
}

} // namespace fizzmere::accounts::apple
