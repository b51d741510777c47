#pragma once

#include "accounts/google/GoogleSignin.h"

namespace fizzmere::accounts {

namespace google_services {
class IGoogleSigninService;
}

/// Google sign-in over the phone's Google sign-in SDK, an alternative to this build's sign-in.
class GoogleSignin : public IGoogleSignin
{
public:
    /// Configures the SDK for the web client: e-mail, ID token and profile, nothing more.
    GoogleSignin(Ref<google_services::IGoogleSigninService> service, const GoogleSigninSetupData& setupData);

    Routine Login(Ref<EnumeratorResult<GoogleLoginResult>> result) override;

    /// Withdraws the game's access first when the options log out everywhere.
    Routine Logout(ExternalLogoutOptions options, Ref<EnumeratorResult<GoogleLogoutResult>> result) override;

    /// A refresh that the SDK cancels fails, with "cancelled".
    Routine RefreshLogin(Ref<EnumeratorResult<GoogleRefreshResult>> result) override;

private:
    Ref<google_services::IGoogleSigninService> service;
};

class GoogleSigninSdkFactory
{
public:
    static Ref<IGoogleSignin> Create(GoogleSigninSetupData setupData);
};

} // namespace fizzmere::accounts
