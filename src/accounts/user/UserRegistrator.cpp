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
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::accounts {

using namespace cloud;

namespace {

std::string BuildHash(const UserInformationDTO& user)
{
    return ToHex(Sha1(user.externalId.value_or("") + user.accessToken.value_or("") + Join(user.friendIds.value(), "") +
                      user.displayName.value_or("")));
}

/// An answer of 0 without a user counts as a failure: there is nothing to store.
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

UserRegistrator::UserRegistrator(Ref<PersistedStateHandler> cache, Ref<IExternalAccountRepository> externalAccounts,
                                 Ref<IRequestFactory> requestFactory, Weak<ICloudSynchronizer> synchronizer)
    : cache(std::move(cache)),
      externalAccounts(std::move(externalAccounts)),
      requestFactory(std::move(requestFactory)),
      synchronizer(std::move(synchronizer))
{}

Routine UserRegistrator::CreateOrUpdateUser(CreateOrUpdateUserOptions options,
                                            Ref<EnumeratorResult<ResultState>> result)
{
    const auto registration = New<EnumeratorResult<SynchronizationResult>>();
    co_yield RunRequest(options, registration);
    result->value = registration->value.resultState;
    if (result->value == ResultState::Success)
        Store(registration->value);
}

Routine UserRegistrator::Synchronize(Ref<Result> result)
{
    if (!synchronizer->IsSynchronizationEnabledForUserAuthenticatedSynchronisers())
        co_return;

    const std::optional<UserInformationDTO> info = BuildUserInfo();
    if (!info || !ShouldRunCreateOrUpdateUserRequest(*info))
        co_return;

    const auto registration = New<EnumeratorResult<SynchronizationResult>>();
    co_yield RunRequest({}, registration);
    if (registration->value.resultState == ResultState::Success)
        result->value = registration->value;
}

Routine UserRegistrator::RunRequest(CreateOrUpdateUserOptions options,
                                    Ref<EnumeratorResult<SynchronizationResult>> result)
{
    result->value = {};
    // A token can also expire on its way, as when its registration waited for its turn while the phone slept: the
    // backend refuses it then, though the account holds. A refused token that the phone's clock finds expired as well
    // is renewed and sent once more; one that still holds was refused for the account.
    std::optional<std::string> refusedToken;
    std::string refusal;
    const auto refuse = [&] {
        UserExpired.Raise(cache->GetUser());
        runtime::Log::Error(UserLogCategory, refusal);
    };
    while (true)
    {
        // An expired token that could not be renewed stays here: the backend would refuse it and the player would be
        // logged out for a network that was down. The next synchronization tries again.
        const auto usable = New<EnumeratorResult<bool>>();
        co_yield externalAccounts->RefreshExpiredLogin(usable);
        if (!usable->value)
        {
            runtime::Log::Warning(UserLogCategory,
                                  "The sign-in's token has expired and could not be renewed: not sent");
            co_return;
        }
        std::optional<UserInformationDTO> info = BuildUserInfo();
        if (!info)
            co_return;
        if (refusedToken && info->accessToken == refusedToken)
        {
            refuse();
            co_return;
        }
        if (options.doMigrate)
        {
            EnsurePreviousExternalIdIsNotNull();
            info->migrateFromExternalId = cache->GetPreviousExternalId();
        }

        const auto request = requestFactory->CreateCreateOrUpdateUserRequest({info}, options.priority);
        co_yield request->Execute();

        const auto response = request->GetResponse();
        result->value = {response->GetResult(), BuildHash(*info), StateOf(*response)};
        if (response->WasSuccessful())
            co_return;
        refusal = response->GetErrorInfo();
        if (response->GetReturnCode() != ReturnCode::InvalidFacebookAccessToken)
        {
            runtime::Log::Error(UserLogCategory, refusal);
            co_return;
        }
        if (refusedToken)
        {
            refuse();
            co_return;
        }
        refusedToken = info->accessToken;
        runtime::Log::Info(UserLogCategory, "The backend refused the sign-in's token: sent again if it has expired");
    }
}

// A synchronization's registration waits for a screen that takes new data. The player may have logged out, deleted
// the account or signed in as somebody else meanwhile: a user whose account is no longer the signed-in one would come
// back with a secret that the backend no longer takes, or take the place of the player who is signed in now.
void UserRegistrator::OnNewData(const SynchronizationResult& data)
{
    if (data.resultState != ResultState::Success || !data.userData.user)
        return;
    const std::optional<ExternalUser> signedIn =
        externalAccounts->IsSessionValid() ? externalAccounts->GetUser() : std::nullopt;
    if (!signedIn || (data.userData.user->externalId && data.userData.user->externalId != signedIn->id))
    {
        runtime::Log::Info(UserLogCategory, "A registration of an account that is no longer signed in is dropped");
        return;
    }
    Store(data);
}

void UserRegistrator::Store(const SynchronizationResult& data)
{
    const std::optional<CloudUser> previous = cache->GetUser();
    const CloudUser user = CloudUser::From(*data.userData.user);
    cache->SetCachedUser(user);
    cache->SetUserHash(data.userHash);
    cache->SetPreviousExternalId(data.userData.user->externalId);
    if (previous && previous->cloudId == user.cloudId)
        UserUpdated.Raise(user);
    else
        UserChanged.Raise(user);
}

// An unchanged account, name, token and list of friends cost no request.
bool UserRegistrator::ShouldRunCreateOrUpdateUserRequest(const UserInformationDTO& info) const
{
    return !cache->HasValidUser() || cache->GetUserHash() != BuildHash(info);
}

std::optional<UserInformationDTO> UserRegistrator::BuildUserInfo() const
{
    if (!externalAccounts->IsSessionValid() || !externalAccounts->HasValidUser())
        return std::nullopt;
    const std::optional<ExternalUser> user = externalAccounts->GetUser();
    if (!user)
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
    if (!cache->GetPreviousExternalId() && cache->HasValidUser())
        cache->SetPreviousExternalId(cache->GetUser()->externalId);
}

void UserRegistrator::RegisterTypes(TypeModule& module)
{
    module.Add<ResultState>("VelmoraModules.UserSynchronization.ResultState")
        .Values({{"MigrationBlocked", ResultState::MigrationBlocked},
                 {"Failed", ResultState::Failed},
                 {"Success", ResultState::Success},
                 {"AlreadyUpToDate", ResultState::AlreadyUpToDate}});
    module.Add<SynchronizationResult>("VelmoraModules.UserSynchronization.SynchronizationResult")
        .Json("userData", &SynchronizationResult::userData)
        .Json("userHash", &SynchronizationResult::userHash)
        .Json("resultState", &SynchronizationResult::resultState);
}

foundation::SystemBuilder UserSynchronizationSystemBuilder()
{
    return [](Ref<IRequestFactory> requestFactory, Ref<ICloudSynchronizer> synchronizer,
              Ref<IAuthenticationProviderRepository> authentication, Ref<IContextDecorator> contextDecorator,
              Ref<IExternalAccountRepository> externalAccounts, Ref<analytics::IAnalytics> analytics,
              Ref<IUserNotification> notification) {
        const auto cache = New<PersistedStateHandler>();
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
