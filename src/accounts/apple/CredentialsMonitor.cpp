#include "accounts/apple/CredentialsMonitor.h"

#include "accounts/apple/PersistableStateHandler.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/fibers/Fiber.h"
#include "platform/apple_sign_in/AppleAuthManager.h"
#include "runtime/logging/Log.h"

namespace fizzmere::accounts::apple {
namespace {

constexpr runtime::Category LogCategory{"AppleLogin"};

} // namespace

CredentialsMonitor::CredentialsMonitor(Ref<platform::IAppleAuthManager> authManager,
                                       Ref<IPersistableStateHandler> state,
                                       foundation::IApplicationLifeCycleEvents& lifeCycle)
    : authManager(std::move(authManager)), state(std::move(state)), checkFiber(New<Fiber>())
{
    lifeCycle.ApplicationWillEnterForeground.Subscribe(this, &CredentialsMonitor::OnWillEnterForeground);
}

void CredentialsMonitor::StartMonitoring()
{
    authManager->SetCredentialsRevokedCallback([monitor = Weak(this)](const std::string& message) {
        if (const Ref<CredentialsMonitor> alive = monitor.Lock())
            alive->OnCredentialsRevoked(message);
    });
}

void CredentialsMonitor::StopMonitoring()
{
    authManager->SetCredentialsRevokedCallback({});
}

void CredentialsMonitor::OnWillEnterForeground()
{
    if (const std::optional<AppleUser> user = state->GetAppleUser())
        checkFiber->Start(UpdateCredentials(user->userId));
}

Routine CredentialsMonitor::UpdateCredentials(std::string userId)
{
    runtime::Log::Info(LogCategory, "Updating credentials");

    // The answer may come after this check was terminated; it still counts.
    const auto arrived = New<EnumeratorResult<bool>>(false);
    authManager->GetCredentialState(
        userId,
        [arrived, state = state](platform::AppleCredentialState credentialState) {
            runtime::Log::Info(LogCategory, "Credential update completed");
            state->SetCredentialValidity(credentialState == platform::AppleCredentialState::Authorized);
            arrived->value = true;
        },
        [arrived](const platform::AppleError& error) {
            runtime::Log::Info(LogCategory, "Credential update failed: " + error.localizedDescription);
            arrived->value = true;
        });
    while (!arrived->value)
        co_yield NextFrame;
}

void CredentialsMonitor::OnCredentialsRevoked(const std::string& message)
{
    runtime::Log::Warning(LogCategory, "Apple credentials revoked. Running logout. Message: " + message);
    state->SetAppleUser(std::nullopt);
    state->SetCredentialValidity(false);
    runtime::Log::Info(LogCategory, "Apple user automatically signed out due to credentials revoking.");
    AccountLoggedOut.Raise();
}

} // namespace fizzmere::accounts::apple
