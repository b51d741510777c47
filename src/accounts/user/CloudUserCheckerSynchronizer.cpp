/*
 * Decides whether the stored user may stay signed in. It waits for the external accounts to be
 * ready, then checks whether the user's account type is still supported and, only if that did not
 * log the user out, whether the session is still valid. Both checks consult the cache and log out
 * through ClearUser, but only the first sends an analytics event and notifies the player.
 */
#include "accounts/user/CloudUserCheckerSynchronizer.h"

#include "accounts/external/ExternalAccountRepository.h"
#include "accounts/user/PersistedStateHandler.h"
#include "accounts/user/UserState.h"
#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::accounts {

namespace {

struct ExternalUserDeregisteredDueToUnsupportedEvent
{
    analytics::RequiredParam<std::string> accountType, externalId;
};

} // namespace

CloudUserCheckerSynchronizer::CloudUserCheckerSynchronizer(Ref<IExternalAccountRepository> externalAccounts,
                                                           Ref<IUserCache> cache, Ref<IUserState> userState,
                                                           Ref<IUserNotification> notification,
                                                           Ref<analytics::IAnalytics> analytics)
    : externalAccounts(std::move(externalAccounts)),
      cache(std::move(cache)),
      userState(std::move(userState)),
      notification(std::move(notification)),
      analytics(std::move(analytics))
{}

// The result stays unset: this module fetches nothing to hand over, and its OnNewData does
// nothing.
Routine CloudUserCheckerSynchronizer::Synchronize(Ref<EnumeratorResult<Any>>)
{
    // Looks again each frame, because both checks rest on the repository's answers.
    while (!externalAccounts->AreAllInitialized())
        co_yield NextFrame;

    const auto loggedOut = New<EnumeratorResult<bool>>();
    co_yield DoLogoutIfSessionAccountTypeUnsupported(loggedOut);
    if (!loggedOut->value)
        co_yield DoLogoutIfSessionInvalidated();
}

Routine CloudUserCheckerSynchronizer::DoLogoutIfSessionAccountTypeUnsupported(Ref<EnumeratorResult<bool>> loggedOut)
{
    const std::optional<CloudUser> user = cache->GetUser();
    if (!user || externalAccounts->IsAccountTypeSupported(user->accountType))
        co_return;

    // Tells the caller to skip the session check, as this user is already being cleared.
    loggedOut->value = true;
    analytics->LogEvent(ExternalUserDeregisteredDueToUnsupportedEvent{user->accountType, user->externalId});
    co_yield userState->ClearUser(/*logoutEverywhere=*/false);
    // The player is told only after the user has been cleared, and the routine then lasts until
    // the message is closed.
    if (notification)
        co_yield notification->NotifyUserLogoutFromUnsupportedAccountType();
}

Routine CloudUserCheckerSynchronizer::DoLogoutIfSessionInvalidated()
{
    // Without a stored user there is nothing to clear, so an ended session alone does nothing.
    if (externalAccounts->IsSessionValid() || !cache->HasValidUser())
        co_return;
    co_yield userState->ClearUser(/*logoutEverywhere=*/true);
}

void CloudUserCheckerSynchronizer::RegisterTypes(TypeModule& module)
{
    using Unsupported = ExternalUserDeregisteredDueToUnsupportedEvent;
    module.Add<Unsupported>("VelmoraModules.UserSynchronization.ExternalUserDeregisteredDueToUnsupportedEvent")
        .Attributes(analytics::EventAttribute{"externalUserDeregisteredDueToUnsupported"})
        .Field("AccountType", &Unsupported::accountType)
        .Field("ExternalId", &Unsupported::externalId);
}

} // namespace fizzmere::accounts
