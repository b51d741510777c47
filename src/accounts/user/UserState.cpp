#include "accounts/user/UserState.h"

#include "accounts/user/UserRegistrator.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/EmptyRecords.h"
#include "cloud/records/UserRecords.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::accounts {

using cloud::RequestPriority;

namespace {

/// The logout everywhere, or the one from this device alone. Each is used once and its answer is not read.
Ref<cloud::CloudRequest<cloud::NullResult>> CreateLogoutRequest(const cloud::IRequestFactory& factory,
                                                                bool logoutEverywhere)
{
    if (logoutEverywhere)
        return factory.CreateLogoutFromDeviceUserRequest({}, RequestPriority::Interactive);
    return factory.CreateLogoutFromCurrentDeviceRequest({}, RequestPriority::Interactive);
}

} // namespace

Routine UserState::ClearUser(bool logoutEverywhere)
{
    if (std::exchange(isCurrentlyLoggingOut, true))
        co_return;
    co_yield Fiber::OnExit{[this] { isCurrentlyLoggingOut = false; }};

    // The logout is signed with the user's secret, so it must go out before the user is forgotten.
    if (!cache->HasValidUser())
        runtime::Log::Error(UserLogCategory, "Can not run logout command because there is no cached CloudUser!");
    else
        co_yield CreateLogoutRequest(*requestFactory, logoutEverywhere)->Execute();

    cache->SetCachedUser(std::nullopt);
    cache->SetUserHash(std::nullopt);
    cache->SetPreviousExternalId(std::nullopt);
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
