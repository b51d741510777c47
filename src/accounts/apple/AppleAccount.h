#pragma once

#include "accounts/apple/AppleSignin.h"
#include "accounts/external/ExternalAccount.h"

// Signing in with Apple: the account of that type and the commands by which it signs in and out.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::accounts::apple {

class LoginCommand : public Object
{
public:
    explicit LoginCommand(Ref<IAppleSignin> signin) : signin(std::move(signin)) {}

    /// Leaves the result empty when the login failed.
    Routine Execute(Ref<EnumeratorResult<std::optional<AppleUser>>> result);

private:
    Ref<IAppleSignin> signin;
};

class LogoutCommand : public Object
{
public:
    explicit LogoutCommand(Ref<IAppleSignin> signin) : signin(std::move(signin)) {}

    Routine Execute(Ref<EnumeratorResult<bool>> result);

private:
    Ref<IAppleSignin> signin;
};

/// A fresh command for each call.
class ICommandFactory : public virtual Object
{
public:
    virtual Ref<LoginCommand> CreateLoginCommand() = 0;
    virtual Ref<LogoutCommand> CreateLogoutCommand() = 0;
};

class CommandFactory : public ICommandFactory
{
public:
    explicit CommandFactory(Ref<IAppleSignin> signin) : signin(std::move(signin)) {}

    Ref<LoginCommand> CreateLoginCommand() override { return New<LoginCommand>(signin); }
    Ref<LogoutCommand> CreateLogoutCommand() override { return New<LogoutCommand>(signin); }

private:
    Ref<IAppleSignin> signin;
};

/// The account of type "apple". It has no friends, and signs out of this device only.
class AppleAccount : public IExternalAccount
{
public:
    AppleAccount(Ref<ICommandFactory> commands, Ref<IAppleSignin> signin, IAppleEvents& events);

    std::string AccountType() const override { return "apple"; }
    bool IsAccountSupportedOnPlatform() const override { return signin->IsPlatformSupported(); }
    bool HasValidUser() const override { return signin->GetAppleUser().has_value(); }
    bool IsInitialized() const override { return true; }
    bool IsSessionValid() const override { return signin->HasValidCredentials(); }
    std::optional<ExternalUser> GetUser() const override;
    std::vector<ExternalUser> GetFriendsUsers() const override;
    Routine DoLogin(Ref<EnumeratorResult<bool>> result) override;
    Routine DoLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) override;
    Routine DoSilentLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) override;

private:
    void OnLoggedOut() { AccountLoggedOut.Raise(); }

    Ref<ICommandFactory> commands;
    Ref<IAppleSignin> signin;
};

/// Registers the Apple account where the phone offers "Sign in with Apple", which this one does not.
foundation::SystemBuilder AppleSynchronizationSystemBuilder();

} // namespace fizzmere::accounts::apple
