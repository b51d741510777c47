/*
 * Runs the steps behind login, logout, switch and deletion, and keeps the external session, the
 * backend user and the cached data in step with each other. Each command waits for one service
 * call before it starts the next and stops at the first step it can't do without. Inner calls get
 * result objects of their own, so the caller's result tells of the whole command and not of one
 * step. Login and switch end by refreshing the user's data, and deletion builds on Logout.
 */
#include "accounts/account/AccountCommands.h"

#include "core/types/TypeRegistry.h"
#include "device/activity/ActivityManager.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::accounts {

using cloud::RequestPriority;
using runtime::Log;

namespace {

struct DeleteAccountSucceedAnalyticEvent
{
    analytics::RequiredParam<std::string> accountType;
};

// failReason takes the same text that the caller gets as the response's error.
struct DeleteAccountFailedAnalyticEvent
{
    analytics::RequiredParam<std::string> failReason, accountType;
};

} // namespace

Routine AccountCommands::Login(std::string accountType, Ref<EnumeratorResult<bool>> result)
{
    // Set first, so that every early return below reports a failure; true is written at the very
    // end.
    result->value = false;
    // The device is brought up to date before the user is, and the answer also shows whether the
    // server can be reached.
    co_yield services.deviceRegistrator->CreateOrUpdateDevice(RequestPriority::Interactive);
    // The player watches the spinner: a server that did not answer this will not answer the sign-in's other requests.
    if (services.deviceRegistrator->ServerWasSilent())
    {
        Log::Warning(AccountLogCategory, "Login " + accountType + " failed: the server did not answer");
        co_return;
    }

    // A session that is still valid is reused, so the player doesn't see the provider's screen
    // again when just the backend user is missing.
    if (!services.externalAccounts->IsSessionValid())
    {
        // A separate result: an external login that works is not yet a successful Login, as
        // creating the user may still fail.
        const auto loggedIn = New<EnumeratorResult<bool>>();
        co_yield LoginExternally(accountType, loggedIn);
        if (!loggedIn->value)
        {
            Log::Warning(AccountLogCategory, "Login " + accountType + " failed");
            co_return;
        }
    }

    const auto state = New<EnumeratorResult<ResultState>>();
    co_yield services.userRegistrator->CreateOrUpdateUser({.priority = RequestPriority::Interactive}, state);
    if (state->value != ResultState::Success)
    {
        // No session may stay without a backend user.
        Log::Warning(AccountLogCategory, "Failed creating cloud user");
        // Ends the session on this device alone. Its own result is dropped, because the login has
        // failed either way.
        co_yield services.externalAccounts->PerformLogout({.logoutEverywhere = false}, New<EnumeratorResult<bool>>());
        co_return;
    }

    co_yield RefreshDataOfUser();
    result->value = true;
}

// Coming back from the provider's screen is not the player returning to the game.
Routine AccountCommands::LoginExternally(std::string accountType, Ref<EnumeratorResult<bool>> result)
{
    // Pushed before the provider's screen can open. The matching pop is given to OnExit, so a
    // failed login needs no pop of its own.
    device::ActivityManager::PushIgnoreNextOnResumeEventIfNoNewIntent();
    co_yield Fiber::OnExit{device::ActivityManager::PopIgnoreNextOnResumeEventIfNoNewIntent};
    co_yield services.externalAccounts->PerformLogin(accountType, result);
}

// Friends and the cached cloud profile may belong to the user before, so both are renewed once the
// user is settled.
Routine AccountCommands::RefreshDataOfUser()
{
    co_yield services.friendsDownloader->UpdateFriendDataNow();
    services.profile->ClearCachedCloudProfile();
}

Routine AccountCommands::Logout(LogoutOptions options, Ref<EnumeratorResult<bool>> result)
{
    const ExternalLogoutOptions externalOptions{.logoutEverywhere = options.logoutEverywhere};
    if (options.silentLogout)
        co_yield services.externalAccounts->PerformSilentLogout(externalOptions, result);
    else
        co_yield services.externalAccounts->PerformLogout(externalOptions, result);
    // When the external logout fails, user, profile and friends stay as they are, so the player
    // remains logged in with their data.
    if (!result->value)
        co_return;

    co_yield services.userState->ClearUser(options.logoutEverywhere);
    services.profile->ClearCache();
    services.friendsDownloader->ResetData();
}

Routine AccountCommands::Migrate(std::string targetType, Ref<EnumeratorResult<MigrateResult>> result)
{
    // Read before the new login, because it names the account to leave afterwards.
    const std::optional<std::string> previousType = services.externalAccounts->GetLoggedInAccountType();
    if (!previousType || previousType == targetType)
    {
        // No previous login gives NotLoggedInExternally; a previous type equal to the target gives
        // AlreadyLoggedInToThisAccountType.
        result->value =
            previousType ? MigrateResult::AlreadyLoggedInToThisAccountType : MigrateResult::NotLoggedInExternally;
        co_return;
    }

    co_yield services.deviceRegistrator->CreateOrUpdateDevice(RequestPriority::Interactive);
    const auto loggedIn = New<EnumeratorResult<bool>>();
    // The previous account isn't logged out first. If this login fails, the player still has the
    // account they came with.
    co_yield services.externalAccounts->PerformLogin(targetType, loggedIn);
    if (!loggedIn->value)
    {
        result->value = MigrateResult::ExternalLoginFailed;
        co_return;
    }

    const auto state = New<EnumeratorResult<ResultState>>();
    // doMigrate marks the request as a switch, in contrast to the one that Login makes.
    co_yield services.userRegistrator->CreateOrUpdateUser({.doMigrate = true, .priority = RequestPriority::Interactive},
                                                          state);
    // Exactly one of the two accounts is left in three of the cases. Going from A to B, Success
    // leaves A, while MigrationBlocked and Failed leave B, so the player is back on A.
    switch (state->value)
    {
    case ResultState::Success:
        // The data is refreshed for the new user first, and the old account is given up after
        // that.
        co_yield RefreshDataOfUser();
        co_yield LeaveAccount(*previousType);
        [[fallthrough]];
    case ResultState::AlreadyUpToDate: result->value = MigrateResult::Success; break;
    // The caller gets the same result as for a switch to the type already in use.
    case ResultState::MigrationBlocked:
        co_yield LeaveAccount(targetType);
        result->value = MigrateResult::AlreadyLoggedInToThisAccountType;
        break;
    case ResultState::Failed:
        co_yield LeaveAccount(targetType);
        result->value = MigrateResult::GwsLoginFailed;
        break;
    }
}

// Silently ends the session of the one named type, on this device alone, and ignores whether that
// worked.
Routine AccountCommands::LeaveAccount(std::string accountType)
{
    return services.externalAccounts->PerformSilentLogout(
        {.logoutEverywhere = false, .logoutFromAccountType = accountType}, New<EnumeratorResult<bool>>());
}

Routine AccountCommands::DeleteUser(Ref<EnumeratorResult<DeleteUserResponse>> result)
{
    // Clears what an earlier use of the result may have left. The reference stays valid across the
    // waits because the routine holds the result itself.
    DeleteUserResponse& response = result->value = {};
    // Taken before the logout, which clears the stored user; the deletion and the events below
    // still need it.
    const std::optional<CloudUser> user = services.userCache->GetUser();
    // Without a user the response stays at its defaults and no event is logged.
    if (!user)
        co_return;

    const auto loggedOut = New<EnumeratorResult<bool>>();
    co_yield Logout({.silentLogout = true}, loggedOut);
    response.logoutSucceeded = loggedOut->value;

    const auto deletion = New<EnumeratorResult<DeleteUserResult>>();
    // After a failed logout nothing is deleted, and deletion keeps its initial value, which the
    // next line reads.
    if (response.logoutSucceeded)
        co_yield services.userDeletion->DeleteUser(*user, deletion);
    response.deleteUserSucceeded = deletion->value.succeed;

    if (response.deleteUserSucceeded)
    {
        services.analytics->LogEvent(DeleteAccountSucceedAnalyticEvent{user->accountType});
        co_return;
    }
    // The reason names the step that failed: "Logout failed" if the deletion was never tried,
    // otherwise the deletion's own error.
    response.error = response.logoutSucceeded ? deletion->value.error : "Logout failed";
    services.analytics->LogEvent(DeleteAccountFailedAnalyticEvent{*response.error, user->accountType});
}

// Registers the two events of the deletion. The attribute holds the event's name and the Field
// strings hold its parameters' names, independent of the C++ names.
void AccountCommands::RegisterTypes(TypeModule& module)
{
    module.Add<DeleteAccountSucceedAnalyticEvent>("VelmoraModules.AccountModule.DeleteAccountSucceedAnalyticEvent")
        .Attributes(analytics::EventAttribute{"deleteAccountSucceed"})
        .Field("AccountType", &DeleteAccountSucceedAnalyticEvent::accountType);
    module.Add<DeleteAccountFailedAnalyticEvent>("VelmoraModules.AccountModule.DeleteAccountFailedAnalyticEvent")
        .Attributes(analytics::EventAttribute{"deleteAccountFailed"})
        .Field("FailReason", &DeleteAccountFailedAnalyticEvent::failReason)
        .Field("AccountType", &DeleteAccountFailedAnalyticEvent::accountType);
}

} // namespace fizzmere::accounts
