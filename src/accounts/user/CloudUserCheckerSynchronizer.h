#pragma once

#include "accounts/sync/CloudSynchronizable.h"

// Signs out a player whose provider the game no longer offers or whose session there has ended, and tells them.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::accounts {

class IExternalAccountRepository;
class IUserCache;
class IUserState;

class IUserNotification : public virtual Object
{
public:
    /// Ends when the player has closed the message.
    virtual Routine NotifyUserLogoutFromUnsupportedAccountType() = 0;
};

/// Logs out a stored user whose provider the game no longer offers, or whose session there has ended.
class CloudUserCheckerSynchronizer : public ICloudSynchronizable
{
public:
    /// Without a notification the player is not told.
    CloudUserCheckerSynchronizer(Ref<IExternalAccountRepository> externalAccounts, Ref<IUserCache> cache,
                                 Ref<IUserState> userState, Ref<IUserNotification> notification,
                                 Ref<analytics::IAnalytics> analytics);

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::User; }
    SynchronizationFrequency GetSynchronizationFrequency() const override { return SynchronizationFrequency::Resume; }
    Routine Synchronize(Ref<EnumeratorResult<Any>> result) override;
    void OnNewData(const Any&) override {}

    static void RegisterTypes(TypeModule& module);

private:
    /// Tells the player. Sets `loggedOut` when it has logged the user out.
    Routine DoLogoutIfSessionAccountTypeUnsupported(Ref<EnumeratorResult<bool>> loggedOut);
    Routine DoLogoutIfSessionInvalidated();

    Ref<IExternalAccountRepository> externalAccounts;
    Ref<IUserCache> cache;
    Ref<IUserState> userState;
    Ref<IUserNotification> notification;
    Ref<analytics::IAnalytics> analytics;
};

} // namespace fizzmere::accounts
