/*
 * Watches for sessions that end or break from outside and cleans up after them. The constructor
 * subscribes to the services, the request runner, the life cycle and the account, and each handler
 * starts the routine that fits its event. An expired or refused user is logged out through the
 * account, so its listeners hear of it, while a provider's own logout needs just the local data
 * cleared. Notifications come last, after the clean-up.
 */
#include "accounts/account/AccountMonitor.h"

#include "accounts/account/IAccount.h"
#include "accounts/account/LogoutNotification.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "analytics/client/ClientErrorEvent.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::accounts {

AccountMonitor::AccountMonitor(Ref<IAccount> account, AccountServices services, Ref<ILogoutNotification> notification,
                               Ref<ICloudSynchronizer> synchronizer, cloud::ICloudRequestRunner& runner,
                               foundation::IApplicationLifeCycleEvents& lifeCycle)
    : account(account),
      services(services),
      notification(std::move(notification)),
      synchronizer(std::move(synchronizer)),
      nativeLogoutFiber(New<Fiber>()),
      expirationFiber(New<Fiber>())
{
    services.externalAccounts->AccountLoggedOut.Subscribe(this, &AccountMonitor::OnNativeLogout);
    services.userEvents->UserExpired.Subscribe(this, &AccountMonitor::OnUserExpired);
    runner.OnHeadersReceived.Subscribe(this, &AccountMonitor::OnResponse);
    lifeCycle.BootCompleted.Subscribe(this, &AccountMonitor::RepairPartialDetachedLogin);
    account->LoggedIn.Subscribe(this, &AccountMonitor::ToggleUserSynchronization);
    // Applied once right away, since the account may be detached from the start, before any
    // LoggedIn event.
    ToggleUserSynchronization();
}

void AccountMonitor::OnNativeLogout(const std::string& accountType)
{
    // A provider ends its session before it signals, so only the stored user still tells whose it was.
    if (const auto user = account->GetCloudUser(); user && user->accountType == accountType)
        nativeLogoutFiber->Start(ClearAfterNativeLogout(accountType));
}

Routine AccountMonitor::ClearAfterNativeLogout(std::string accountType)
{
    runtime::Log::Info(AccountLogCategory,
                       "Account of type " + accountType + " was logged out, logging out from device.");
    // The provider's session is gone already, so this clears user and profile directly instead of
    // calling DoLogout.
    co_yield services.userState->ClearUser(/*logoutEverywhere=*/true);
    services.profile->ClearCache();
    notification->NotifyUserLoggedOutNatively(accountType);
}

// The user is copied into the routine, which may go on after the event's argument is gone.
void AccountMonitor::OnUserExpired(const std::optional<CloudUser>& user)
{
    expirationFiber->Start(LogOutExpiredUser(user));
}

Routine AccountMonitor::LogOutExpiredUser(std::optional<CloudUser> user)
{
    const auto loggedOut = New<EnumeratorResult<bool>>();
    co_yield account->DoLogout(loggedOut, {.silentLogout = true, .logoutEverywhere = false});
    // No note is left if the logout was refused or failed, as for a detached account, or if the
    // event named no user.
    if (loggedOut->value && user)
        notification->NotifyUserLoggedOutNatively(user->accountType);
}

void AccountMonitor::OnResponse(const cloud::ResponseInfo& response)
{
    if (response.returnCode != cloud::ReturnCode::AuthenticationFailed)
        return;
    // The account type is taken now, because the logout clears the user before the note is
    // written. Without a stored user there is nobody to log out, and the response is ignored.
    if (const auto user = account->GetCloudUser())
        New<Fiber>()->Start(LogOutRefusedUser(user->accountType));
}

Routine AccountMonitor::LogOutRefusedUser(std::string accountType)
{
    // Forced, because the server no longer accepts this user, so staying in detached mode wouldn't
    // help.
    const LogoutOptions options{
        .silentLogout = true, .logoutEverywhere = false, .forceLogoutFromDetachedAccount = true};
    // The result is dropped: the player is told of the refusal whether or not the logout worked.
    co_yield account->DoLogout(New<EnumeratorResult<bool>>(), options);
    notification->NotifyUserLoggedOutFromGws(accountType);
}

void AccountMonitor::RepairPartialDetachedLogin()
{
    // Continues just for a detached account that lacks a valid session or cloud user; a complete
    // login is left alone.
    if (!services.externalAccounts->IsAccountDetached() || account->IsUserLoggedIn())
        return;

    std::vector<std::optional<std::string>> data;
    // Collected before the logout below. With no external user the event is still logged, with
    // empty data.
    if (const auto user = account->GetExternalUser())
        data = {user->accountType, user->id};
    services.analytics->LogEvent(analytics::ClientErrorEvent("PartialDetachedAccountLogin", data));

    // A detached account logs out without waiting for anything.
    New<Fiber>(services.externalAccounts->PerformLogout({}, New<EnumeratorResult<bool>>()), FiberBucket::Manual)
        ->StepUntilTerminated();
}

void AccountMonitor::ToggleUserSynchronization()
{
    // Detached switches the synchronization off, anything else switches it on, so a switch from a
    // detached account to another turns it on through LoggedIn.
    synchronizer->ToggleSynchronizationForUserAuthenticatedSynchronisers(
        !services.externalAccounts->IsAccountDetached());
}

} // namespace fizzmere::accounts
