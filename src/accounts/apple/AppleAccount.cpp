#include "accounts/apple/AppleAccount.h"

#include "accounts/external/ExternalAccountRepository.h"
#include "foundation/boot/SystemBuilder.h"
#include "platform/apple_sign_in/AppleAuthManager.h"
#include "runtime/logging/Log.h"

namespace fizzmere::accounts::apple {
namespace {

constexpr runtime::Category LogCategory{"AppleSynchronization"};

} // namespace

Routine LoginCommand::Execute(Ref<EnumeratorResult<std::optional<AppleUser>>> result)
{
    runtime::Log::Info(LogCategory, "Running native Signin With Apple");
    const auto login = New<EnumeratorResult<LoginResult>>();
    co_yield signin->Login(login);
    if (login->value.error)
    {
        runtime::Log::Error(LogCategory, "Native login failed: " + *login->value.error);
        co_return;
    }
    runtime::Log::Info(LogCategory, "Native login success");
    result->value = login->value.appleUser;
}

Routine LogoutCommand::Execute(Ref<EnumeratorResult<bool>> result)
{
    return signin->Logout(std::move(result));
}

AppleAccount::AppleAccount(Ref<ICommandFactory> commands, Ref<IAppleSignin> signin, IAppleEvents& events)
    : commands(std::move(commands)), signin(std::move(signin))
{
    events.AccountLoggedOut.Subscribe(this, &AppleAccount::OnLoggedOut);
}

std::optional<ExternalUser> AppleAccount::GetUser() const
{
    const std::optional<AppleUser> user = signin->GetAppleUser();
    if (!user)
        return std::nullopt;
    return ExternalUser{.displayName = user->displayName.value_or(""),
                        .firstName = user->firstName.value_or(""),
                        .id = user->userId,
                        .email = user->email.value_or(""),
                        .accessToken = user->idToken,
                        .accountType = AccountType()};
}

std::vector<ExternalUser> AppleAccount::GetFriendsUsers() const
{
    runtime::Log::Warning(LogCategory, "This external platform does not support friends");
    return {};
}

Routine AppleAccount::DoLogin(Ref<EnumeratorResult<bool>> result)
{
    runtime::Log::Info(LogCategory, "Executing login command");
    const auto user = New<EnumeratorResult<std::optional<AppleUser>>>();
    co_yield commands->CreateLoginCommand()->Execute(user);
    result->value = user->value.has_value();
}

Routine AppleAccount::DoLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result)
{
    if (options.logoutEverywhere)
        runtime::Log::Warning(LogCategory,
                              "Apple does not support \"Logout Everywhere\", logging out from this device only");
    co_yield commands->CreateLogoutCommand()->Execute(result);
}

Routine AppleAccount::DoSilentLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result)
{
    return DoLogout(std::move(options), std::move(result));
}

foundation::SystemBuilder AppleSynchronizationSystemBuilder()
{
    return [](Ref<IExternalAccountRegistry> registry, Ref<IAppleSignin> signin, Ref<IAppleEvents> events) {
        if (!platform::AppleAuthManagerStandIn::Instance().isSupported)
            return;
        const auto account = New<AppleAccount>(New<CommandFactory>(signin), signin, *events);
        registry->RegisterExternalAccount(account);
    };
}

} // namespace fizzmere::accounts::apple
