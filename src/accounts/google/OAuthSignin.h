#pragma once

#include "accounts/google/OAuthService.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::accounts {

/// Google sign-in over the phone's OAuth plugin. It hands the stored state to the plugin when made, pulls the plugin's
/// state after each of its operations and reads every result from what is then stored.
class OAuthSignin : public IGoogleSignin
{
public:
    OAuthSignin(GoogleSigninSetupData setupData, Ref<IOAuthService> service, Ref<Fiber> fiber);

    /// Pushes a stored state and starts the plugin's initialization on the sign-in's own fiber.
    void Initialize();

    Routine Login(Ref<EnumeratorResult<GoogleLoginResult>> result) override;
    Routine Logout(ExternalLogoutOptions options, Ref<EnumeratorResult<GoogleLogoutResult>> result) override;
    Routine RefreshLogin(Ref<EnumeratorResult<GoogleRefreshResult>> result) override;

    /// The web client id's parts reversed, as a private-use scheme: a.b.c gives c.b.a:/oauth2redirect.
    static std::string GetRedirectUrl(std::string_view webClientId);

private:
    Routine EnsureInitialized();

    /// What the stored state says of the last exchange or refresh. It succeeded only if it left no error record.
    GoogleRefreshResult TokenExchangeResult() const;

    GoogleSigninSetupData setupData;
    Ref<IOAuthService> service;
    Ref<Fiber> fiber;
};

class OAuthSigninFactory
{
public:
    static Ref<IGoogleSignin> Create(GoogleSigninSetupData setupData);
};

} // namespace fizzmere::accounts
