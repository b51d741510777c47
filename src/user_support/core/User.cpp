/*
 * Keeps the player's support details in one stored record and combines them with the account's
 * display name. The constructor picks the record by external user id and loads it into userData.
 * Getters read that working copy; the setters defined here change it and then save it whole.
 */
#include "user_support/core/User.h"

#include "accounts/account/IAccount.h"
#include "core/text/Unicode.h"
#include "core/types/TypeRegistry.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::user_support {

Ref<runtime::ILocalStorageObject<UserDetails>> UserStorageFactory::GetStorage(const std::string& domain,
                                                                              const std::string& key)
{
    // A new key inserts an empty entry, and holding it by reference lets the lines below fill the
    // map in place. Domain "UserSupport" with key "42_User" is kept under "UserSupport42_User".
    Ref<runtime::ILocalStorageObject<UserDetails>>& storage = storages[domain + key];
    if (!storage)
        storage = runtime::SignedRecord<UserDetails>(domain, key);
    return storage;
}

User::User(Ref<IUserStorageFactory> storageFactory, Ref<accounts::IAccount> account)
    : storageFactory(std::move(storageFactory)), account(std::move(account))
{
    const std::optional<accounts::ExternalUser> externalUser = this->account->GetExternalUser();
    // An external id of "42" gives "42_User"; without an external user the key is just "_User".
    const std::string key = (externalUser ? externalUser->id : std::string()) + PLAYER_PREFS_USER_KEY;
    storage = this->storageFactory->GetStorage(PLAYER_PREFS_DOMAIN, key);
    userData = storage->Load();
}

std::optional<std::string> User::GetName() const
{
    // An empty display name counts as none and falls through to the stored name.
    if (const std::optional<std::string> displayName = account->GetDisplayName(); displayName && !displayName->empty())
        return displayName;
    if (!userData.Name)
        return std::nullopt;
    // Only the stored name is cut, to 50 UTF-16 units and at reading time; SetName saves it in
    // full.
    return CutToUtf16Length(*userData.Name, static_cast<std::size_t>(maxUserNameLenght));
}

void User::SetName(const std::optional<std::string>& name)
{
    userData.Name = name;
    storage->Save(userData);
}

void User::Clear()
{
    storage->Delete();
}

void User::SetPrefersTranslation(bool prefersTranslation)
{
    userData.PrefersTranslation = prefersTranslation;
    storage->Save(userData);
}

std::string User::ToString() const
{
    return "[VelmoraModules.UserSupport.User] Name: " + GetName().value_or("");
}

void RegisterUserTypes(TypeModule& module)
{
    module.Add<UserDetails>("VelmoraModules.UserSupport.UserDetails")
        .Json("name", &UserDetails::Name)
        .Json("storedMessage", &UserDetails::StoredMessage)
        .Json("translation", &UserDetails::PrefersTranslation);
}

} // namespace fizzmere::user_support
