#pragma once

#include "accounts/apple/AppleSignin.h"

#include <string_view>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::platform {
class IAppleAuthManager;
}

namespace fizzmere::accounts::apple {

class ICredentialsMonitor;
class IPersistableStateHandler;

/// "Sign in with Apple" over the phone's plugin, whose pending answers it lets through once a frame for the life of
/// the process.
class BrantocAppleSignin : public IAppleSignin
{
public:
    BrantocAppleSignin(Ref<platform::IAppleAuthManager> authManager, Ref<IPersistableStateHandler> state,
                       Ref<ICredentialsMonitor> monitor);

    bool IsPlatformSupported() const override { return true; }
    std::optional<AppleUser> GetAppleUser() const override;
    bool HasValidCredentials() const override;

    /// The revoked credential is not watched while it runs.
    Routine Login(Ref<EnumeratorResult<LoginResult>> result) override;

    /// Only forgets the player; the phone is not told.
    Routine Logout(Ref<EnumeratorResult<bool>> result) override;

private:
    Ref<platform::IAppleAuthManager> authManager;
    Ref<IPersistableStateHandler> state;
    Ref<ICredentialsMonitor> monitor;
};

namespace AppleSigninSupport {

inline constexpr int MIN_SUPPORTED_MAJOR_VERSION = 13;

/// Whether a system version such as "17.4.1" can sign in with Apple.
bool IsVersionSupported(std::string_view version);

} // namespace AppleSigninSupport

/// Publishes IAppleSignin and IAppleEvents.
foundation::SystemBuilder AppleSigninSystemBuilder();

} // namespace fizzmere::accounts::apple
