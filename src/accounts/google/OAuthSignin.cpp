#include "accounts/google/OAuthSignin.h"

#include "core/text/Text.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/logging/Log.h"

#include <ranges>

namespace fizzmere::accounts {

using runtime::Log;

namespace {

constexpr runtime::Category LogCategory{"GoogleSignin"};

} // namespace

OAuthSignin::OAuthSignin(GoogleSigninSetupData setupData, Ref<IOAuthService> service, Ref<Fiber> fiber)
    : setupData(std::move(setupData)), service(std::move(service)), fiber(std::move(fiber))
{}

std::string OAuthSignin::GetRedirectUrl(std::string_view webClientId)
{
    std::vector<std::string> parts = Split(webClientId, '.');
    std::ranges::reverse(parts);
    return Join(parts, ".") + ":/oauth2redirect";
}

void OAuthSignin::Initialize()
{
    if (service->HasOAuthData())
        service->PushToNative();
    fiber->Start(EnsureInitialized());
}

Routine OAuthSignin::EnsureInitialized()
{
    if (service->IsInitialized())
        co_return;

    Log::Info(LogCategory, "Initializing SDK...");
    co_yield service->Initialize({.openIdUrl = setupData.openIdUrl,
                                  .webClientId = setupData.webClientId,
                                  .redirectUrl = GetRedirectUrl(setupData.webClientId),
                                  .scopes = setupData.scopes});
    if (service->IsInitialized())
    {
        Log::Info(LogCategory, "Sdk initialization completed");
        service->UpdateFromNative();
    }
    else
        Log::Info(LogCategory, "Sdk initialization failed");
}

Routine OAuthSignin::Login(Ref<EnumeratorResult<GoogleLoginResult>> result)
{
    co_yield EnsureInitialized();
    if (!service->IsInitialized())
    {
        result->value = {{.success = false, .error = "Failed initializing SDK"}};
        co_return;
    }

    Log::Info(LogCategory, "Starting Authentication...");
    co_yield service->Authenticate();
    service->UpdateFromNative();
    // An earlier authorization stays stored after a cancelled one, which only adds its error record.
    const bool isAuthorized = service->IsAuthenticationSuccessful() && !service->HasErrorRecord();
    if (isAuthorized)
        Log::Info(LogCategory, "Authentication success");
    else
        Log::Info(LogCategory, "Authentication failed: " + service->GetAuthenticationError().value_or(""));
    if (!isAuthorized)
    {
        result->value = {{.success = false, .error = service->GetAuthenticationError()}};
        co_return;
    }

    Log::Info(LogCategory, "Starting Token Exchange...");
    co_yield service->ExchangeToken();
    service->UpdateFromNative();
    const GoogleRefreshResult exchanged = TokenExchangeResult();
    if (exchanged.success)
        Log::Info(LogCategory, "Token exchange success");
    else
        Log::Info(LogCategory, "Token exchange failed: " + exchanged.error.value_or(""));
    result->value = exchanged;
}

Routine OAuthSignin::Logout(ExternalLogoutOptions, Ref<EnumeratorResult<GoogleLogoutResult>> result)
{
    service->Delete();
    result->value = {{.success = true}};
    co_return;
}

Routine OAuthSignin::RefreshLogin(Ref<EnumeratorResult<GoogleRefreshResult>> result)
{
    co_yield EnsureInitialized();
    if (!service->IsInitialized() || !service->IsTokenExchangeSuccessful())
    {
        GoogleRefreshResult none;
        none.error = "No refresh token";
        result->value = none;
        co_return;
    }

    Log::Info(LogCategory, "Starting Token Refresh...");
    co_yield service->RefreshToken();
    service->UpdateFromNative();
    const GoogleRefreshResult refreshed = TokenExchangeResult();
    if (refreshed.success)
        Log::Info(LogCategory, "Token refresh success");
    else
        Log::Info(LogCategory, "Token refresh failed: " + refreshed.error.value_or(""));
    result->value = refreshed;
}

GoogleRefreshResult OAuthSignin::TokenExchangeResult() const
{
    const AuthorizationErrorCode code = service->GetAuthorizationErrorCode();
    GoogleRefreshResult result;
    result.success = service->IsTokenExchangeSuccessful() && !service->HasErrorRecord();
    result.error = result.success ? std::nullopt : service->GetAuthenticationError();
    result.googleUser = service->GetUserInformation();
    if (result.success)
        result.refreshState = GoogleRefreshState::Refreshed;
    else if (code == AuthorizationErrorCode::TOKEN_INVALID_GRANT)
        result.refreshState = GoogleRefreshState::Revoked;
    else
        result.refreshState = GoogleRefreshState::Unknown;
    return result;
}

Ref<IGoogleSignin> OAuthSigninFactory::Create(GoogleSigninSetupData setupData)
{
    const auto service = New<OAuthService>(New<JavaBridge>(), New<AuthenticationStorage>());
    const auto signin = New<OAuthSignin>(std::move(setupData), service, New<Fiber>());
    signin->Initialize();
    return signin;
}

} // namespace fizzmere::accounts
