#pragma once

#include "accounts/account/AccountServices.h"

namespace fizzmere {
class Fiber;
}

namespace fizzmere::foundation {
class IApplicationLifeCycleEvents;
}

namespace fizzmere::accounts {

class IAccount;
class ILogoutNotification;

/// Brings the account back into a consistent state when it ends without the player's doing, and leaves them a note.
/// Also keeps the user's data from being synchronized while the account is detached. Its five watchers, in the order
/// in which they subscribe: NativeLogoutMonitor, UserExpirationMonitor, GwsAuthenticationFailedMonitor,
/// PartialDetachedAccountLoginMonitor and DetachedAccountMonitor.
class AccountMonitor : public Object
{
public:
    AccountMonitor(Ref<IAccount> account, AccountServices services, Ref<ILogoutNotification> notification,
                   Ref<ICloudSynchronizer> synchronizer, cloud::ICloudRequestRunner& runner,
                   foundation::IApplicationLifeCycleEvents& lifeCycle);

private:
    void OnNativeLogout(const std::string& accountType);
    Routine ClearAfterNativeLogout(std::string accountType);
    void OnUserExpired(const std::optional<CloudUser>& user);
    Routine LogOutExpiredUser(std::optional<CloudUser> user);
    void OnResponse(const cloud::ResponseInfo& response);
    Routine LogOutRefusedUser(std::string accountType);
    void RepairPartialDetachedLogin();
    void ToggleUserSynchronization();

    Ref<IAccount> account;
    AccountServices services;
    Ref<ILogoutNotification> notification;
    Ref<ICloudSynchronizer> synchronizer;
    Ref<Fiber> nativeLogoutFiber;
    Ref<Fiber> expirationFiber;
};

} // namespace fizzmere::accounts
