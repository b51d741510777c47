#include "accounts/google/GoogleSigninStorage.h"

#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::accounts {

GoogleSigninStorage::GoogleSigninStorage(Ref<runtime::ILocalStorageObject<StorageObject>> record)
    : record(std::move(record)), state(this->record->Load())
{}

void GoogleSigninStorage::SetUser(GoogleUser user)
{
    state.currentUser = std::move(user);
    Save();
}

void GoogleSigninStorage::UpdateUser(std::optional<GoogleUser> user)
{
    const GoogleUser incoming = user.value_or(GoogleUser{});
    if (state.currentUser)
    {
        GoogleUser& stored = *state.currentUser;
        for (auto member : {&GoogleUser::email, &GoogleUser::id, &GoogleUser::accessToken, &GoogleUser::displayName,
                            &GoogleUser::firstName, &GoogleUser::lastName, &GoogleUser::pictureUrl})
            if (!IsBlank(incoming.*member))
                stored.*member = incoming.*member;
    }
    Save();
}

void GoogleSigninStorage::ResetUser()
{
    state.currentUser.reset();
    state.sessionValidity = false;
    Save();
}

void GoogleSigninStorage::SetSessionValidity(bool valid)
{
    state.sessionValidity = valid;
    Save();
}

void GoogleSigninStorage::RegisterTypes(TypeModule& module)
{
    module.Add<StorageObject>("VelmoraModules.GoogleSynchronization.StorageObject")
        .Json("CurrentUser", &StorageObject::currentUser)
        .Json("SessionValidity", &StorageObject::sessionValidity);
}

} // namespace fizzmere::accounts
