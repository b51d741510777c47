#include "accounts/google/GoogleSigninSdkFactory.h"

#include "accounts/google/GoogleSigninService.h"
#include "runtime/logging/Log.h"

namespace fizzmere::accounts {
namespace {

constexpr runtime::Category LogCategory{"GoogleSignin"};

using platform::GoogleSignInStatusCode;

GoogleUser UserOf(const platform::GoogleSignInUser& user)
{
    return {.displayName = user.displayName,
            .firstName = user.givenName,
            .lastName = user.familyName,
            .id = user.userId,
            .email = user.email,
            .accessToken = user.idToken};
}

std::string StatusLine(const std::string& status, const std::string& message)
{
    return "Login Error - StatusCode: \"" + status + "\" Message:\"" + message + "\"";
}

} // namespace

GoogleSignin::GoogleSignin(Ref<google_services::IGoogleSigninService> service, const GoogleSigninSetupData& setupData)
    : service(std::move(service))
{
    this->service->SetConfiguration(
        {.webClientId = setupData.webClientId, .requestEmail = true, .requestIdToken = true, .requestProfile = true});
}

Routine GoogleSignin::Login(Ref<EnumeratorResult<GoogleLoginResult>> result)
{
    runtime::Log::Info(LogCategory, "Login started...");
    const auto login = New<EnumeratorResult<google_services::LoginResult>>();
    co_yield service->Login(login);
    const google_services::LoginResult& answer = login->value;

    // The SDK gives a user unless it cancelled or faulted; without one, there is nobody to sign in.
    if (answer.cancelled || (!answer.faulted && !answer.result))
    {
        runtime::Log::Info(LogCategory, "Login Cancelled by user");
        result->value = {{.success = false, .error = "cancelled"}};
        co_return;
    }
    if (answer.faulted)
    {
        runtime::Log::Info(LogCategory, [&] {
            return answer.errorStatus == "Unknown" ? "Login Error - Got Unexpected Exception:" + answer.errorMessage
                                                   : StatusLine(answer.errorStatus, answer.errorMessage);
        });
        result->value = {{.success = false, .error = answer.errorMessage}};
        co_return;
    }
    runtime::Log::Info(LogCategory, "Login succeeded");
    result->value = {{.success = true}, UserOf(*answer.result)};
}

Routine GoogleSignin::Logout(ExternalLogoutOptions options, Ref<EnumeratorResult<GoogleLogoutResult>> result)
{
    if (options.logoutEverywhere)
        service->Disconnect();
    service->Logout();
    result->value = {{.success = true}};
    co_return;
}

Routine GoogleSignin::RefreshLogin(Ref<EnumeratorResult<GoogleRefreshResult>> result)
{
    const auto refresh = New<EnumeratorResult<google_services::RefreshResult>>();
    co_yield service->Refresh(refresh);
    const google_services::RefreshResult& answer = refresh->value;

    GoogleRefreshResult refreshed;
    if (!answer.faulted)
    {
        if (answer.result)
        {
            refreshed.success = true;
            refreshed.googleUser = UserOf(*answer.result);
            refreshed.refreshState = GoogleRefreshState::Refreshed;
        }
        else
            refreshed.error = "cancelled";
        result->value = std::move(refreshed);
        co_return;
    }

    if (!answer.errorStatus)
    {
        runtime::Log::Info(LogCategory, "Login Error - Got Unexpected Exception:" + answer.errorMessage);
        refreshed.error = answer.errorMessage;
        result->value = std::move(refreshed);
        co_return;
    }

    const std::string statusAndMessage = platform::NameOf(*answer.errorStatus) + " " + answer.errorMessage;
    switch (*answer.errorStatus)
    {
    case GoogleSignInStatusCode::InvalidAccount:
        runtime::Log::Info(LogCategory, "Login Error - Invalid Account");
        refreshed.error = "invalid_grant";
        refreshed.refreshState = GoogleRefreshState::Revoked;
        break;
    case GoogleSignInStatusCode::Timeout:
    case GoogleSignInStatusCode::NetworkError:
        runtime::Log::Info(LogCategory, "Login Error - Network error");
        refreshed.error = statusAndMessage;
        break;
    case GoogleSignInStatusCode::Error:
        runtime::Log::Info(LogCategory, [&] { return StatusLine("Error", answer.errorMessage); });
        refreshed.error = statusAndMessage;
        break;
    case GoogleSignInStatusCode::DeveloperError:
        runtime::Log::Error(LogCategory, "Developer error! Please inspect device logs using logcat or xcode.");
        break;
    default: break;
    }
    result->value = std::move(refreshed);
}

Ref<IGoogleSignin> GoogleSigninSdkFactory::Create(GoogleSigninSetupData setupData)
{
    const auto service = New<google_services::GoogleSigninService>();
    return New<GoogleSignin>(service, setupData);
}

} // namespace fizzmere::accounts
