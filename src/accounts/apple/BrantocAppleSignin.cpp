#include "accounts/apple/BrantocAppleSignin.h"

#include "accounts/apple/CredentialsMonitor.h"
#include "accounts/apple/PersistableStateHandler.h"
#include "core/crypto/Bytes.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "platform/apple_sign_in/AppleAuthManager.h"
#include "platform/device/NativeAlert.h"
#include "runtime/logging/Log.h"

#include <charconv>

namespace fizzmere::accounts::apple {
namespace {

constexpr runtime::Category LogCategory{"AppleLogin"};

Routine KeepUpdating(Ref<platform::IAppleAuthManager> authManager)
{
    while (true)
    {
        authManager->Update();
        co_yield NextFrame;
    }
}

/// What the plugin's login answered, whenever it does.
struct LoginAnswer : Object
{
    std::optional<platform::AppleIdCredential> credential;
    std::optional<platform::AppleError> error;
};

} // namespace

BrantocAppleSignin::BrantocAppleSignin(Ref<platform::IAppleAuthManager> authManager,
                                       Ref<IPersistableStateHandler> state, Ref<ICredentialsMonitor> monitor)
    : authManager(authManager), state(std::move(state)), monitor(std::move(monitor))
{
    New<Fiber>()->Start(KeepUpdating(std::move(authManager)));
}

std::optional<AppleUser> BrantocAppleSignin::GetAppleUser() const
{
    return state->GetAppleUser();
}

bool BrantocAppleSignin::HasValidCredentials() const
{
    return state->HasValidCredentials();
}

Routine BrantocAppleSignin::Login(Ref<EnumeratorResult<LoginResult>> result)
{
    monitor->StopMonitoring();
    co_yield Fiber::OnExit{[monitor = monitor] { monitor->StartMonitoring(); }};

    runtime::Log::Info(LogCategory, "Running the plugin's login with Apple ID");
    const auto answer = New<LoginAnswer>();
    authManager->LoginWithAppleId(
        {.includeFullName = true, .includeEmail = true},
        [answer](const std::optional<platform::AppleIdCredential>& credential) {
            if (!credential)
            {
                answer->error = platform::AppleError{.localizedDescription = "Failed logging in"};
                return;
            }
            answer->credential = credential;
            runtime::Log::Info(LogCategory, "Login success");
        },
        [answer](const platform::AppleError& error) {
            runtime::Log::Info(LogCategory, "Login failed");
            answer->error = error;
        });
    while (!answer->credential && !answer->error)
        co_yield NextFrame;

    if (answer->error)
    {
        result->value = {.error = answer->error->localizedDescription};
        co_return;
    }

    const platform::AppleIdCredential& credential = *answer->credential;
    AppleUser user{.userId = credential.user, .email = credential.email, .idToken = ToBase64(credential.identityToken)};
    if (credential.fullName)
    {
        user.displayName = authManager->FormatName(*credential.fullName, platform::PersonNameStyle::Long);
        user.firstName = authManager->FormatName(*credential.fullName, platform::PersonNameStyle::Short);
    }
    result->value = {.appleUser = user};
    state->SetAppleUser(user);
    co_yield monitor->UpdateCredentials(user.userId);
}

Routine BrantocAppleSignin::Logout(Ref<EnumeratorResult<bool>> result)
{
    state->SetAppleUser(std::nullopt);
    state->SetCredentialValidity(false);
    result->value = true;
    co_return;
}

bool AppleSigninSupport::IsVersionSupported(std::string_view version)
{
    const std::string_view major = version.substr(0, version.find('.'));
    int number = 0;
    const auto [end, error] = std::from_chars(major.data(), major.data() + major.size(), number);
    if (end == major.data())
        return false;
    // More digits than an int holds are a version far beyond the least one.
    return error == std::errc::result_out_of_range || number >= MIN_SUPPORTED_MAJOR_VERSION;
}

foundation::SystemBuilder AppleSigninSystemBuilder()
{
    return [](Ref<foundation::IApplicationLifeCycleEvents> lifeCycle) {
        const auto state = New<PersistableStateHandler>(PersistableStateHandler::StoredRecord());
        const Ref<platform::IAppleAuthManager> authManager(&platform::AppleAuthManagerStandIn::Instance());
        const auto monitor = New<CredentialsMonitor>(authManager, state, *lifeCycle);
        monitor->StartMonitoring();
        const auto signin = New<BrantocAppleSignin>(authManager, state, monitor);
        return foundation::Publish<IAppleSignin, IAppleEvents>(signin, monitor);
    };
}

} // namespace fizzmere::accounts::apple
