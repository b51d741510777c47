/*
 * Presents a stored Facebook user as an external account that can be read and logged out, but not
 * logged in. The record is loaded once at construction, and the user stays valid until a logout
 * deletes the record and clears the copy in memory.
 */
#include "accounts/external/DetachedFacebookAccount.h"

#include "accounts/external/ExternalAccountRepository.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/logging/Log.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::accounts {

DetachedFacebookAccount::DetachedFacebookAccount()
    : storage(runtime::SignedRecord<PersistableStateContainer>("FacebookSyncronization", "PersistedStateKey")),
      cache(storage->Load())
{}

// Leaves the access token unset, as the record has none to offer.
std::optional<ExternalUser> DetachedFacebookAccount::GetUser() const
{
    if (!cache.userMe)
        return std::nullopt;
    const FacebookUser& me = *cache.userMe;
    return ExternalUser{.displayName = me.name,
                        .firstName = me.firstName,
                        .lastName = me.lastName,
                        .id = me.id,
                        .email = me.email,
                        .accountType = AccountType()};
}

Routine DetachedFacebookAccount::DoLogin(Ref<EnumeratorResult<bool>> result)
{
    runtime::Log::Error("DetachedFacebookAccount", "Login on fake facebook account is not supported");
    result->value = false;
    co_return;
}

// Both kinds of logout only remove local data, so there is nothing to ask the player and the
// options make no difference.
Routine DetachedFacebookAccount::DoLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result)
{
    return DoSilentLogout(std::move(options), std::move(result));
}

Routine DetachedFacebookAccount::DoSilentLogout(ExternalLogoutOptions, Ref<EnumeratorResult<bool>> result)
{
    // Both steps are needed: without the deletion the user would be back at the next start, and
    // without clearing the cache they would count as logged in until then.
    storage->Delete();
    cache = {};
    result->value = true;
    co_return;
}

void DetachedFacebookAccount::RegisterTypes(TypeModule& module)
{
    module.Add<FacebookUser>("VelmoraModules.DetachedFacebookAccount.FacebookUser")
        .Json("name", &FacebookUser::name)
        .Json("first_name", &FacebookUser::firstName)
        .Json("last_name", &FacebookUser::lastName)
        .Json("id", &FacebookUser::id)
        .Json("email", &FacebookUser::email);
    module.Add<PersistableStateContainer>("VelmoraModules.DetachedFacebookAccount.PersistableStateContainer")
        .Json("cachedMe", &PersistableStateContainer::userMe);
}

foundation::SystemBuilder DetachedFacebookAccountSystemComposer()
{
    // The registry accepts one account for each type, so this one can't be registered beside
    // another whose type is "facebook".
    return [](Ref<IExternalAccountRegistry> registry) {
        registry->RegisterExternalAccount(New<DetachedFacebookAccount>());
    };
}

} // namespace fizzmere::accounts
