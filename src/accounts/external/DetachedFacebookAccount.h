#pragma once

#include "accounts/external/ExternalAccount.h"
#include "runtime/prefs/LocalStorage.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::accounts {

/// A Facebook user that an earlier version left on the device. It counts as logged in until it logs out, for good.
class DetachedFacebookAccount : public IExternalAccount, public IDetachedAccount
{
public:
    DetachedFacebookAccount();

    std::string AccountType() const override { return "facebook"; }
    bool IsAccountSupportedOnPlatform() const override { return true; }
    bool HasValidUser() const override { return cache.userMe.has_value(); }
    bool IsInitialized() const override { return true; }
    bool IsSessionValid() const override { return HasValidUser(); }
    std::optional<ExternalUser> GetUser() const override;
    std::vector<ExternalUser> GetFriendsUsers() const override { return {}; }
    Routine DoLogin(Ref<EnumeratorResult<bool>> result) override;
    Routine DoLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) override;
    Routine DoSilentLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) override;

    static void RegisterTypes(TypeModule& module);

private:
    // The stored record holds more, but it is never written again.
    struct FacebookUser
    {
        std::string name, firstName, lastName, id, email;
    };

    struct PersistableStateContainer
    {
        std::optional<FacebookUser> userMe;
    };

    /// The persistable state: the container as loaded at creation. A missing or broken record loads empty.
    Ref<runtime::ILocalStorageObject<PersistableStateContainer>> storage;
    PersistableStateContainer cache;
};

foundation::SystemBuilder DetachedFacebookAccountSystemComposer();

} // namespace fizzmere::accounts
