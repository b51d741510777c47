#pragma once

#include "accounts/sync/CloudSynchronizable.h"
#include "accounts/user/PersistedStateHandler.h"
#include "cloud/records/UserRecords.h"
#include "cloud/request/RequestPriority.h"
#include "core/object/Event.h"

// Registers the signed-in player as a backend user, and tells the game when that user changes.

namespace fizzmere::cloud {
class IRequestFactory;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::accounts {

class ICloudSynchronizer;
class IExternalAccountRepository;

class IUserEvents : public virtual Object
{
public:
    /// There is another user now, or none.
    Event<const std::optional<CloudUser>&> UserChanged;

    /// The same user has been registered again.
    Event<const CloudUser&> UserUpdated;

    /// The backend has refused the provider's access token. With the stored user.
    Event<const std::optional<CloudUser>&> UserExpired;
};

enum class ResultState
{
    /// The account to switch to belongs to another user.
    MigrationBlocked,
    Failed,
    Success,
    AlreadyUpToDate,
};

/// One registration's outcome, held by the synchronizer until it is delivered.
struct SynchronizationResult
{
    cloud::CreateOrUpdateUserResult userData;

    /// Of the information that was sent.
    std::optional<std::string> userHash;
    ResultState resultState = ResultState::Failed;
};

struct CreateOrUpdateUserOptions
{
    /// Moves the stored user to the account that is logged in now.
    bool doMigrate = false;

    /// Interactive when the player waits for it: it gives up sooner.
    cloud::RequestPriority priority = cloud::RequestPriority::Default;
};

class IUserRegistrator : public virtual Object
{
public:
    /// Registers the external user even if nothing has changed. After a success the user is stored when this ends.
    virtual Routine CreateOrUpdateUser(CreateOrUpdateUserOptions options,
                                       Ref<EnumeratorResult<ResultState>> result) = 0;
};

/// Turns the external account that is logged in into a user of the backend. Builds the user information and its hash
/// itself (UserInfoBuilder, UserInfoHashBuilder).
class UserRegistrator : public CloudSynchronizable<SynchronizationResult>, public IUserEvents, public IUserRegistrator
{
public:
    UserRegistrator(Ref<PersistedStateHandler> cache, Ref<IExternalAccountRepository> externalAccounts,
                    Ref<cloud::IRequestFactory> requestFactory, Weak<ICloudSynchronizer> synchronizer);

    Routine CreateOrUpdateUser(CreateOrUpdateUserOptions options, Ref<EnumeratorResult<ResultState>> result) override;

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::Device; }
    Routine Synchronize(Ref<Result> result) override;
    void OnNewData(const SynchronizationResult& data) override;

    static void RegisterTypes(TypeModule& module);

private:
    std::optional<cloud::UserInformationDTO> BuildUserInfo() const;
    bool ShouldRunCreateOrUpdateUserRequest(const cloud::UserInformationDTO& info) const;
    void EnsurePreviousExternalIdIsNotNull();
    /// The user that a registration brought, and its events.
    void Store(const SynchronizationResult& data);

    Routine RunRequest(CreateOrUpdateUserOptions options, Ref<EnumeratorResult<SynchronizationResult>> result);

    Ref<PersistedStateHandler> cache;
    Ref<IExternalAccountRepository> externalAccounts;
    Ref<cloud::IRequestFactory> requestFactory;
    Weak<ICloudSynchronizer> synchronizer;
};

foundation::SystemBuilder UserSynchronizationSystemBuilder();

} // namespace fizzmere::accounts
