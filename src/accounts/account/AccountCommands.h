#pragma once

#include "accounts/account/AccountServices.h"
#include "accounts/account/IAccount.h"

namespace fizzmere::accounts {

/// The work behind the account's operations. It shows nothing and raises none of the account's events. Holds the
/// command factory (CommandFactory) and its commands: LoginCommand, LogoutCommand and LogoutSilentCommand,
/// DeleteUserCommand and MigrateCommand; its analytics reporter (AccountsAnalyticsReporter) logs the deletion's events,
/// and the activity manager plays the session handler (AndroidSessionHandler) around an external login.
class AccountCommands : public Object
{
public:
    explicit AccountCommands(AccountServices services) : services(std::move(services)) {}

    Routine Login(std::string accountType, Ref<EnumeratorResult<bool>> result);
    Routine Logout(LogoutOptions options, Ref<EnumeratorResult<bool>> result);
    Routine Migrate(std::string targetType, Ref<EnumeratorResult<MigrateResult>> result);
    Routine DeleteUser(Ref<EnumeratorResult<DeleteUserResponse>> result);

    static void RegisterTypes(TypeModule& module);

private:
    Routine LoginExternally(std::string accountType, Ref<EnumeratorResult<bool>> result);
    Routine RefreshDataOfUser();
    Routine LeaveAccount(std::string accountType);

    AccountServices services;
};

} // namespace fizzmere::accounts
