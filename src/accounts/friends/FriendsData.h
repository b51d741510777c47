#pragma once

#include "accounts/user/CloudUser.h"
#include "core/object/Event.h"
#include "core/routine/Routine.h"

#include <vector>

namespace fizzmere {
class JsonMap;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::accounts {

/// The public half of a friend's settings document.
struct UserSettingsForCloudUser
{
    /// The friend's user id, not the document's.
    std::string cloudId;
    Ref<JsonMap> publicSettings;
    int version = 0;
};

/// The friends who play the game, as last downloaded; they outlive the run.
class IFriendsCache : public virtual Object
{
public:
    virtual const std::vector<CloudUser>& GetFriendsCloudUser() const = 0;
    virtual const std::vector<UserSettingsForCloudUser>& GetFriendsSettings() const = 0;
};

class IFriendsEvents : public virtual Object
{
public:
    Event<> FriendsAndSettingsSynchronized;
};

class IFriendsDataDownloader : public virtual Object
{
public:
    /// A download that fails or brings nothing leaves the cache as it is. The player waits for it, so its request is
    /// an interactive one, which gives up sooner.
    virtual Routine UpdateFriendDataNow() = 0;

    /// Raises no event.
    virtual void ResetData() = 0;
};

foundation::SystemBuilder FriendsSynchronizationSystemBuilder();

void RegisterFriendsTypes(TypeModule& module);

} // namespace fizzmere::accounts
