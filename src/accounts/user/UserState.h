#pragma once

#include "accounts/user/CloudUser.h"
#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"
#include "runtime/logging/Log.h"

// Ending a backend user: the sign-out that forgets them here, and the deletion that the backend carries out.

namespace fizzmere::cloud {
class IRequestFactory;
}

namespace fizzmere::accounts {

class IUserEvents;
class PersistedStateHandler;

inline constexpr runtime::Category UserLogCategory{"UserSynchronization"};

class IUserState : public virtual Object
{
public:
    /// Tells the backend and then, whatever it answers, forgets the user. Does nothing during another clearing.
    virtual Routine ClearUser(bool logoutEverywhere) = 0;
};

struct DeleteUserResult
{
    bool succeed = false;
    std::string error;
};

class IUserDeletion : public virtual Object
{
public:
    /// Signed by the device, so it also works for a user who has logged out.
    virtual Routine DeleteUser(CloudUser user, Ref<EnumeratorResult<DeleteUserResult>> result) = 0;
};

/// The two ways in which a user ends: the clearing, which first sends the logout request for its options (the
/// LogoutRequestFactory's LogoutEverywhereRequest or LogoutFromDeviceRequest), and the backend's deletion
/// (GwsUserDeletion), which is signed by the device.
class UserState : public IUserState, public IUserDeletion
{
public:
    UserState(Ref<PersistedStateHandler> cache, Ref<IUserEvents> events, Ref<cloud::IRequestFactory> requestFactory)
        : cache(std::move(cache)), events(std::move(events)), requestFactory(std::move(requestFactory))
    {}

    Routine ClearUser(bool logoutEverywhere) override;
    Routine DeleteUser(CloudUser user, Ref<EnumeratorResult<DeleteUserResult>> result) override;

private:
    Ref<PersistedStateHandler> cache;
    Ref<IUserEvents> events;
    Ref<cloud::IRequestFactory> requestFactory;
    bool isCurrentlyLoggingOut = false;
};

} // namespace fizzmere::accounts
