#pragma once

#include "accounts/google/GoogleSigninStorage.h"
#include "core/time/DateTime.h"

// The account of a player signed in with Google, and what the game reads of their ID token.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
class SystemBuilder;
} // namespace fizzmere::foundation

namespace fizzmere::accounts {

/// The claims of a JSON Web Token, read without checking its signature: only for what the player's own picture
/// rests on.
class IdToken
{
public:
    static constexpr const char* pictureClaim = "picture";

    explicit IdToken(std::optional<std::string> value) : Value(std::move(value)) {}

    /// Absent when the token is missing or cannot be read.
    std::optional<std::string> Picture() const;

    /// The time after which the backend refuses the token; absent when the token is missing or cannot be read.
    std::optional<DateTime> Expiry() const;

    std::optional<std::string> Value;
};

/// The Google user that the game knows.
class IGoogleSynchronizationFacade : public virtual Object
{
public:
    virtual std::optional<GoogleUser> GetCurrentGoogleUser() const = 0;
};

class GoogleSynchronizationFacade : public IGoogleSynchronizationFacade
{
public:
    explicit GoogleSynchronizationFacade(Ref<IGoogleSigninStorage> storage) : storage(std::move(storage)) {}

    std::optional<GoogleUser> GetCurrentGoogleUser() const override { return storage->GetUser(); }

private:
    Ref<IGoogleSigninStorage> storage;
};

/// Google sign-in as the external account "google". It refreshes the login when the boot completes, on every return
/// to the foreground and before an expired token would be sent, and logs the player out when the grant was revoked.
class GoogleExternalAccount : public IExternalAccount
{
public:
    GoogleExternalAccount(Ref<IGoogleSignin> signin, Ref<IGoogleSigninStorage> storage,
                          const Ref<foundation::IApplicationLifeCycleEvents>& lifeCycle, Ref<Fiber> refreshFiber);

    std::string AccountType() const override { return "google"; }
    bool IsAccountSupportedOnPlatform() const override { return true; }
    bool HasValidUser() const override { return storage->GetUser().has_value(); }
    bool IsInitialized() const override { return true; }
    bool IsSessionValid() const override { return HasValidUser() && storage->GetSessionValidity(); }

    /// Without the picture address.
    std::optional<ExternalUser> GetUser() const override;
    std::vector<ExternalUser> GetFriendsUsers() const override { return {}; }
    Routine DoLogin(Ref<EnumeratorResult<bool>> result) override;
    Routine DoLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) override;
    Routine DoSilentLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) override;

    /// The ID token lasts an hour, and a game left open longer has refreshed it neither at boot nor on a return to
    /// the foreground: a token past its expiry is refreshed first, or the refresh under way is waited for. The token
    /// is not usable when that refresh brought no other: it failed (offline, say) and the player stays signed in, or
    /// the provider refused it and the player is signed out. Nor is one that had expired as well when it came, twice.
    Routine RefreshExpiredLogin(Ref<EnumeratorResult<bool>> usable) override;

private:
    /// Starts a refresh unless one is under way or nobody is signed in.
    void CheckLoginRefresh();
    Routine RefreshLogin();

    Ref<IGoogleSignin> signin;
    Ref<IGoogleSigninStorage> storage;
    Ref<Fiber> refreshFiber;
};

/// Registers the Google account and publishes its facade.
foundation::SystemBuilder GoogleSynchronizationSystemBuilder();

void RegisterGoogleSynchronizationTypes(TypeModule& module);

} // namespace fizzmere::accounts
