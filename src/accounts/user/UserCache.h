#pragma once

#include "accounts/user/CloudUser.h"
#include "cloud/request/AuthenticationProvider.h"
#include "cloud/request/RequestDecorators.h"
#include "runtime/prefs/LocalStorage.h"

#include <optional>

namespace fizzmere::accounts {

class IUserCache : public virtual Object
{
public:
    bool HasValidUser() const { return GetUser().has_value(); }
    virtual std::optional<CloudUser> GetUser() const = 0;
};

/// The registered user, who outlives the run in encrypted form. While there is one, every request names them and
/// user requests are signed with their secret.
class UserCache : public IUserCache, public cloud::IAuthenticationProvider, public cloud::IContextDecorationProvider
{
public:
    struct Registration
    {
        std::optional<CloudUser> cloudUser;

        /// Of the information that was sent.
        std::optional<std::string> cloudUserHash;

        /// The account from which a switch moves the user.
        std::optional<std::string> previousExternalId;
    };

    UserCache();

    std::optional<CloudUser> GetUser() const override { return registration.cloudUser; }
    const Registration& GetRegistration() const { return registration; }
    void SetRegistration(Registration value);

    static void RegisterTypes(TypeModule& module);

private:
    cloud::AuthenticationMode GetAuthorizationMode() const override { return cloud::AuthenticationMode::User; }
    bool IsAvailable() const override { return HasValidUser(); }
    std::string GetSecretPart() const override { return GetUser().value_or(CloudUser()).authSecret; }

    std::string GetKey() const override { return "userId"; }
    std::string GetValue() const override { return GetUser().value_or(CloudUser()).cloudId; }

    Ref<runtime::ILocalStorageObject<Registration>> storage;
    Registration registration;
};

} // namespace fizzmere::accounts
