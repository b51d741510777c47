#pragma once

#include "accounts/user/CloudUser.h"
#include "cloud/request/AuthenticationProvider.h"
#include "cloud/request/RequestDecorators.h"
#include "runtime/prefs/LocalStorage.h"

#include <optional>

// The backend user that this device is registered as, kept between runs.

namespace fizzmere::accounts {

class IUserCache : public virtual Object
{
public:
    bool HasValidUser() const { return GetUser().has_value(); }
    virtual std::optional<CloudUser> GetUser() const = 0;
};

/// The registration that outlives the run, in encrypted form.
struct PersistedState
{
    std::optional<CloudUser> cloudUser;

    /// Of the information that was sent.
    std::optional<std::string> cloudUserHash;

    /// The account from which a switch moves the user.
    std::optional<std::string> previousExternalId;
};

/// Keeps the registered user. While there is one, every request names them in its context (ContextUserIdDecorator)
/// and user requests are signed with their secret (UserAuthenticationProvider).
class PersistedStateHandler : public IUserCache,
                              public cloud::IAuthenticationProvider,
                              public cloud::IContextDecorationProvider
{
public:
    /// A missing, foreign or damaged record loads as no registration.
    PersistedStateHandler();

    std::optional<CloudUser> GetUser() const override { return GetCachedUser(); }

    // Each setter saves the record.
    void SetCachedUser(std::optional<CloudUser> cloudUser);
    const std::optional<CloudUser>& GetCachedUser() const { return state.cloudUser; }
    void SetUserHash(std::optional<std::string> hash);
    const std::optional<std::string>& GetUserHash() const { return state.cloudUserHash; }
    void SetPreviousExternalId(std::optional<std::string> previousExternalId);
    const std::optional<std::string>& GetPreviousExternalId() const { return state.previousExternalId; }

    static void RegisterTypes(TypeModule& module);

private:
    cloud::AuthenticationMode GetAuthorizationMode() const override { return cloud::AuthenticationMode::User; }
    bool IsAvailable() const override { return HasValidUser(); }
    std::string GetSecretPart() const override { return GetUser().value_or(CloudUser()).authSecret; }

    std::string GetKey() const override { return HasValidUser() ? "userId" : ""; }
    std::string GetValue() const override { return GetUser().value_or(CloudUser()).cloudId; }

    void Save() { storage->Save(state); }

    Ref<runtime::ILocalStorageObject<PersistedState>> storage;
    PersistedState state;
};

} // namespace fizzmere::accounts
