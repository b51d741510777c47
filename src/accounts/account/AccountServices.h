#pragma once

#include "accounts/device/DeviceRegistrator.h"
#include "accounts/external/ExternalAccountRepository.h"
#include "accounts/friends/FriendsData.h"
#include "accounts/profile/ProfileAccess.h"
#include "accounts/user/UserRegistrator.h"
#include "accounts/user/UserState.h"
#include "analytics/client/IAnalytics.h"

// The account's log name and the modules that it is put together from.

namespace fizzmere::accounts {

inline constexpr runtime::Category AccountLogCategory{"Account"};

/// The modules that own the pieces of the player's identity.
struct AccountServices
{
    Ref<IExternalAccountRepository> externalAccounts;

    Ref<IDeviceCache> deviceCache;
    Ref<IDeviceState> deviceState;
    Ref<IDeviceRegistrator> deviceRegistrator;

    Ref<IUserCache> userCache;
    Ref<IUserState> userState;
    Ref<IUserEvents> userEvents;
    Ref<IUserRegistrator> userRegistrator;
    Ref<IUserDeletion> userDeletion;

    Ref<IFriendsCache> friendsCache;
    Ref<IFriendsEvents> friendsEvents;
    Ref<IFriendsDataDownloader> friendsDownloader;

    Ref<IProfileAccess> profile;
    Ref<analytics::IAnalytics> analytics;
};

} // namespace fizzmere::accounts
