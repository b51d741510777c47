#include "accounts/user/UserState.h"

#include "accounts/user/UserRegistrator.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/UserRecords.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::accounts {

using cloud::RequestPriority;

Routine UserState::ClearUser(bool logoutEverywhere)
{
    if (std::exchange(isCurrentlyLoggingOut, true))
        co_return;
    co_yield Fiber::OnExit{[this] { isCurrentlyLoggingOut = false; }};

    if (!cache->HasValidUser())
        runtime::Log::Error(UserLogCategory, "Can not run logout command because there is no cached CloudUser!");
    else if (logoutEverywhere)
        co_yield requestFactory->CreateLogoutFromDeviceUserRequest({}, RequestPriority::Interactive)->Execute();
    else
        co_yield requestFactory->CreateLogoutFromCurrentDeviceRequest({}, RequestPriority::Interactive)->Execute();

    cache->SetRegistration({});
    events->UserChanged.Raise(std::nullopt);
}

Routine UserState::DeleteUser(CloudUser user, Ref<EnumeratorResult<DeleteUserResult>> result)
{
    const auto request = requestFactory->CreateUserDelete2Request({user.cloudId}, RequestPriority::Interactive);
    co_yield request->Execute();

    const auto response = request->GetResponse();
    result->value = response->WasSuccessful() ? DeleteUserResult{.succeed = true}
                                              : DeleteUserResult{.error = response->GetErrorInfo()};
}

} // namespace fizzmere::accounts
