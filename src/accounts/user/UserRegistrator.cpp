#include "accounts/user/UserRegistrator.h"

#include "accounts/external/ExternalAccountRepository.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "accounts/user/CloudUserCheckerSynchronizer.h"
#include "accounts/user/UserState.h"
#include "analytics/client/IAnalytics.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/records/UserRecords.h"
#include "core/crypto/Bytes.h"
#include "core/crypto/Hash.h"
#include "core/text/Text.h"
#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::accounts {

using namespace cloud;

namespace {

std::string BuildHash(const UserInformationDTO& user)
{
    return ToHex(Sha1(user.externalId.value_or("") + user.accessToken.value_or("") + Join(user.friendIds.value(), "") +
                      user.displayName.value_or("")));
}

ResultState StateOf(const CloudResponse<CreateOrUpdateUserResult>& response)
{
    switch (response.GetReturnCode())
    {
    case ReturnCode::NoError: return response.GetResult().user ? ResultState::Success : ResultState::Failed;
    case ReturnCode::NoErrorAlreadyLatestVersion: return ResultState::AlreadyUpToDate;
    case ReturnCode::ExternalIDMigrationConflict: return ResultState::MigrationBlocked;
    default: return ResultState::Failed;
    }
}

} // namespace

UserRegistrator::UserRegistrator(Ref<UserCache> cache, Ref<IExternalAccountRepository> externalAccounts,
                                 Ref<IRequestFactory> requestFactory, Weak<ICloudSynchronizer> synchronizer)
    : cache(std::move(cache)),
      externalAccounts(std::move(externalAccounts)),
      requestFactory(std::move(requestFactory)),
      synchronizer(std::move(synchronizer))
{}

Routine UserRegistrator::CreateOrUpdateUser(CreateOrUpdateUserOptions options,
                                            Ref<EnumeratorResult<ResultState>> result)
{
    result->value = ResultState::Failed;
    std::optional<UserInformationDTO> info = BuildUserInfo();
    if (!info)
        co_return;

    if (options.doMigrate)
    {
        EnsurePreviousExternalIdIsNotNull();
        info->migrateFromExternalId = cache->GetRegistration().previousExternalId;
    }

    const auto registration = New<Result>();
    co_yield RunRequest(*info, result, registration);
    if (registration->value)
        OnNewData(*registration->value);
}

Routine UserRegistrator::Synchronize(Ref<Result> result)
{
    if (!synchronizer->IsSynchronizationEnabledForUserAuthenticatedSynchronisers())
        co_return;

    const std::optional<UserInformationDTO> info = BuildUserInfo();
    if (info && (!cache->HasValidUser() || cache->GetRegistration().cloudUserHash != BuildHash(*info)))
        co_yield RunRequest(*info, New<EnumeratorResult<ResultState>>(), result);
}

Routine UserRegistrator::RunRequest(UserInformationDTO info, Ref<EnumeratorResult<ResultState>> state,
                                    Ref<Result> registration)
{
    const auto request = requestFactory->CreateCreateOrUpdateUserRequest({info}, RequestPriority::Default);
    co_yield request->Execute();

    const auto response = request->GetResponse();
    if (response->GetReturnCode() == ReturnCode::InvalidFacebookAccessToken)
        UserExpired.Raise(cache->GetUser());
    if (!response->WasSuccessful())
        runtime::Log::Error(UserLogCategory, response->GetErrorInfo());

    state->value = StateOf(*response);
    if (state->value != ResultState::Success)
        co_return;
    const CloudUserDTO& user = *response->GetResult().user;
    registration->value = UserCache::Registration{CloudUser::From(user), BuildHash(info), user.externalId};
}

void UserRegistrator::OnNewData(const UserCache::Registration& data)
{
    const std::optional<CloudUser> previous = cache->GetUser();
    const CloudUser& user = data.cloudUser.value();
    cache->SetRegistration(data);
    if (previous && previous->cloudId == user.cloudId)
        UserUpdated.Raise(user);
    else
        UserChanged.Raise(user);
}

std::optional<UserInformationDTO> UserRegistrator::BuildUserInfo() const
{
    const std::optional<ExternalUser> user = externalAccounts->GetUser();
    if (!user || !externalAccounts->HasValidUser())
        return std::nullopt;

    std::vector<std::string> friendIds;
    for (const ExternalUser& person : externalAccounts->GetFriendsUsers())
        friendIds.push_back(person.id);
    return UserInformationDTO{.accessToken = user->accessToken,
                              .externalId = user->id,
                              .friendIds = std::move(friendIds),
                              .displayName = user->displayName,
                              .accountType = user->accountType};
}

void UserRegistrator::EnsurePreviousExternalIdIsNotNull()
{
    UserCache::Registration registration = cache->GetRegistration();
    if (registration.previousExternalId || !registration.cloudUser)
        return;
    registration.previousExternalId = registration.cloudUser->externalId;
    cache->SetRegistration(std::move(registration));
}

foundation::SystemBuilder UserSynchronizationSystemBuilder()
{
    return [](Ref<IRequestFactory> requestFactory, Ref<ICloudSynchronizer> synchronizer,
              Ref<IAuthenticationProviderRepository> authentication, Ref<IContextDecorator> contextDecorator,
              Ref<IExternalAccountRepository> externalAccounts, Ref<analytics::IAnalytics> analytics,
              Ref<IUserNotification> notification) {
        const auto cache = New<UserCache>();
        const auto registrator = New<UserRegistrator>(cache, externalAccounts, requestFactory, synchronizer);
        synchronizer->RegisterCloudSynchronizable(registrator, 0);
        contextDecorator->Register(cache);
        authentication->Register(cache);

        const auto state = New<UserState>(cache, registrator, requestFactory);
        synchronizer->RegisterCloudSynchronizable(
            New<CloudUserCheckerSynchronizer>(externalAccounts, cache, state, notification, analytics), 0);
        return foundation::Publish<IUserEvents, IUserRegistrator, IUserCache, IUserState, IUserDeletion>(
            registrator, registrator, cache, state, state);
    };
}

} // namespace fizzmere::accounts
