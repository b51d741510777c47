#pragma once

#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "platform/google_sign_in/GoogleSignInSdk.h"

#include <optional>
#include <string>

// Signing in with Google through the phone's SDK.

namespace fizzmere::accounts::google_services {

struct LoginResult
{
    bool cancelled = false;
    bool faulted = false;

    /// Absent when cancelled or faulted.
    std::optional<platform::GoogleSignInUser> result;

    /// The status's name as the SDK spells it, or "Unknown".
    std::string errorStatus;
    std::string errorMessage;
};

struct RefreshResult
{
    bool faulted = false;

    /// Absent when cancelled or faulted.
    std::optional<platform::GoogleSignInUser> result;
    std::optional<platform::GoogleSignInStatusCode> errorStatus;
    std::string errorMessage;
};

/// The phone's Google sign-in SDK, read as results.
class IGoogleSigninService : public virtual Object
{
public:
    virtual void SetConfiguration(platform::GoogleSignInConfiguration configuration) = 0;

    /// The interactive sign-in.
    virtual Routine Login(Ref<EnumeratorResult<LoginResult>> result) = 0;
    virtual void Logout() = 0;

    /// Withdraws the game's access to the account.
    virtual void Disconnect() = 0;

    /// The silent sign-in.
    virtual Routine Refresh(Ref<EnumeratorResult<RefreshResult>> result) = 0;
};

/// Polls the SDK's tasks once a frame; their threads never touch the game.
class GoogleSigninService : public IGoogleSigninService
{
public:
    /// Takes the SDK's default instance.
    GoogleSigninService();

    void SetConfiguration(platform::GoogleSignInConfiguration configuration) override;
    Routine Login(Ref<EnumeratorResult<LoginResult>> result) override;
    void Logout() override;
    void Disconnect() override;
    Routine Refresh(Ref<EnumeratorResult<RefreshResult>> result) override;

private:
    Ref<platform::GoogleSignInSdk> sdk;
};

} // namespace fizzmere::accounts::google_services
