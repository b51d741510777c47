/*
 * Carries out the account's operations for the rest of the game and announces how they ended.
 * Queries and profile calls go straight to the services. Login, logout, switch and deletion share
 * one path: check that the operation is allowed, show a spinner, let AccountCommands do the work,
 * then log the outcome and raise the matching event. The constructor passes the modules' events on
 * as the account's own. The builder at the end creates the account together with the monitor that
 * watches it.
 */
#include "accounts/account/Account.h"

#include "accounts/account/AccountMonitor.h"
#include "accounts/account/LogoutNotification.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "content/localization/L.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "ui/shared/SpinnerViewController.h"

#include <algorithm>

namespace fizzmere::accounts {

using runtime::Log;

namespace {

// The common end of the operations: a failure is logged as a warning and raises nothing, so
// listeners of onSuccess may rely on the work being done. The log line comes before the event, and
// so precedes whatever the listeners log.
void Conclude(const std::string& operation, bool succeeded, const Event<>& onSuccess)
{
    if (!succeeded)
        return Log::Warning(AccountLogCategory, operation + " failed");
    Log::Info(AccountLogCategory, operation + " success");
    onSuccess.Raise();
}

} // namespace

Account::Account(AccountServices services, Ref<ui::ISpinnerViewController> spinner)
    : services(services), commands(New<AccountCommands>(services)), spinner(std::move(spinner))
{
    // Listeners need to know the account alone, not the module an event comes from. The
    // subscriptions are made under this object, and their handlers capture it.
    services.userEvents->UserChanged.Subscribe(this, [this](const auto& user) { UserChanged.Raise(user); });
    services.userEvents->UserUpdated.Subscribe(this, [this](const auto& user) { UserUpdated.Raise(user); });
    services.friendsEvents->FriendsAndSettingsSynchronized.Subscribe(this,
                                                                     [this] { FriendsAndSettingsSynced.Raise(); });
    services.profile->ProfileSynchronized.Subscribe(this, [this] { ProfileSynced.Raise(); });
}

std::vector<ExternalUser> Account::GetFriendsExternalUsers() const
{
    return services.externalAccounts->GetFriendsUsers();
}

Routine Account::SynchronizeProfile(Ref<EnumeratorResult<Profile>> result)
{
    return services.profile->Synchronize(std::move(result));
}

Routine Account::EnsureProfileExists(Ref<EnumeratorResult<Profile>> result)
{
    return services.profile->EnsureProfileExists(std::move(result));
}

Routine Account::SetProfileInformation(std::string profileName, std::optional<Avatar> avatar,
                                       Ref<EnumeratorResult<bool>> result)
{
    return services.profile->SetProfileInformation(std::move(profileName), std::move(avatar), std::move(result));
}

// Without a login the type is an empty optional, which equals no string, so the answer is false
// even for an empty accountType.
bool Account::IsLoggedInToPlatform(std::string_view accountType) const
{
    return services.externalAccounts->GetLoggedInAccountType() == accountType;
}

// The type must be registered and its account must support the platform; a type that was never
// registered gives false.
bool Account::IsPlatformSupported(std::string_view accountType) const
{
    return std::ranges::any_of(services.externalAccounts->GetRegisteredAccountTypes(), [&](const auto& account) {
        return account->AccountType() == accountType && account->IsAccountSupportedOnPlatform();
    });
}

bool Account::IsAccountTypeEnabled(std::string_view accountType) const
{
    return services.externalAccounts->IsAccountTypeEnabled(accountType);
}

Routine Account::DoLogin(std::string accountType, Ref<EnumeratorResult<bool>> result)
{
    // Needs both a valid session and a valid cloud user to refuse. A session left without a cloud
    // user gets through, and Login then skips the provider and creates the user.
    if (IsUserLoggedIn())
    {
        // The result is set here because the commands, which set it otherwise, are not reached.
        result->value = false;
        Log::Error(AccountLogCategory, "Trying to log in when user already is logged in!");
        co_return;
    }

    // ShowSpinner runs while this argument is built, so the spinner is up before the login starts.
    // What it returns closes the spinner, and OnExit takes charge of that.
    co_yield Fiber::OnExit{ShowSpinner(L::Get("Logging in"))};
    co_yield commands->Login(accountType, result);
    Conclude("Login", result->value, LoggedIn);
}

Routine Account::DoLogout(Ref<EnumeratorResult<bool>> result, LogoutOptions options)
{
    // The force option is for a session that can't go on, as when the monitor logs out a user whom
    // the server refused. An expired user is logged out without it, so in detached mode that
    // logout ends here with false.
    if (IsInDetachedMode() && !options.forceLogoutFromDetachedAccount)
    {
        result->value = false;
        Log::Error(AccountLogCategory, "Logout from Detached mode is not allowed! Use Switch instead.");
        co_return;
    }

    co_yield Fiber::OnExit{ShowSpinner(L::Get("Logging out"))};
    co_yield commands->Logout(options, result);
    Conclude("Logout", result->value, LoggedOut);
}

// A switch ends in LoggedIn, not in LoggedOut followed by LoggedIn. The monitor listens to that
// event to decide again whether user data is synchronized. Any result but Success counts as a
// failure here, so a switch to the current type logs "Switch failed".
Routine Account::DoMigrateAccount(std::string newAccountType, Ref<EnumeratorResult<MigrateResult>> result)
{
    co_yield Fiber::OnExit{ShowSpinner(L::Get("Switching"))};
    co_yield commands->Migrate(newAccountType, result);
    Conclude("Switch", result->value == MigrateResult::Success, LoggedIn);
}

Routine Account::DeleteUser(Ref<EnumeratorResult<DeleteUserResponse>> result)
{
    co_yield Fiber::OnExit{ShowSpinner(L::Get("Deleting Account"))};
    co_yield commands->DeleteUser(result);
    // The commands log out by themselves and not through DoLogout, so LoggedOut has to be raised
    // here. If the logout works but the deletion fails, listeners get LoggedOut without
    // UserDeleted.
    if (result->value.logoutSucceeded)
        LoggedOut.Raise();
    Conclude("Delete account", result->value.deleteUserSucceeded, UserDeleted);
}

// Resets the device, the cached profile and the user, in that order, with no spinner and none of
// the events LoggedIn, LoggedOut or UserDeleted raised here.
Routine Account::Clear()
{
    services.deviceState->ResetDevice();
    services.profile->ClearCache();
    co_yield services.userState->ClearUser(/*logoutEverywhere=*/true);
}

std::function<void()> Account::ShowSpinner(const std::string& message) const
{
    // Without a spinner the caller still gets a function it can call, so no operation has to check
    // for one.
    if (!spinner)
        return [] {};
    // The view is kept in the closure, so each operation closes the spinner view that it opened
    // itself.
    return [this, view = spinner->ShowSpinnerView(message)] { spinner->CloseSpinnerView(view); };
}

foundation::SystemBuilder AccountSystemBuilder()
{
    return [](Ref<IExternalAccountRepository> externalAccounts, Ref<IUserRegistrator> userRegistrator,
              Ref<IUserState> userState, Ref<IUserCache> userCache, Ref<IUserEvents> userEvents,
              Ref<IDeviceCache> deviceCache, Ref<IDeviceState> deviceState, Ref<IDeviceRegistrator> deviceRegistrator,
              Ref<IFriendsCache> friendsCache, Ref<IFriendsEvents> friendsEvents,
              Ref<IFriendsDataDownloader> friendsDownloader, Ref<IProfileAccess> profile,
              Ref<IUserDeletion> userDeletion, Ref<analytics::IAnalytics> analytics,
              Ref<ILogoutNotification> notification, Ref<cloud::ICloudRequestRunner> runner,
              Ref<foundation::IApplicationLifeCycleEvents> lifeCycle, Ref<ICloudSynchronizer> synchronizer,
              Ref<ui::ISpinnerViewController> spinner) {
        // The values are matched to the members by position, so this order has to follow the
        // declaration of AccountServices, which differs from the order of the parameters above.
        const AccountServices services{
            externalAccounts, deviceCache,  deviceState,  deviceRegistrator, userCache,         userState, userEvents,
            userRegistrator,  userDeletion, friendsCache, friendsEvents,     friendsDownloader, profile,   analytics};
        const auto account = New<Account>(services, spinner);
        // Nothing else here holds the monitor, so it is kept along with the published account. It
        // gets the account by its interface and the same services.
        return foundation::Publish<IAccount>(account).Keep(
            New<AccountMonitor>(account, services, notification, synchronizer, *runner, *lifeCycle));
    };
}

} // namespace fizzmere::accounts
