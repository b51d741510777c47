#pragma once

#include "accounts/device/DeviceCache.h"
#include "accounts/external/ExternalAccount.h"
#include "accounts/profile/Profile.h"
#include "accounts/user/CloudUser.h"

// Who the player is, and the sign-out, switch and deletion of their account, as the game asks for them.

namespace fizzmere::accounts {

struct LogoutOptions
{
    /// The provider asks the player nothing.
    bool silentLogout = false;

    /// Not on this device alone.
    bool logoutEverywhere = true;
    bool forceLogoutFromDetachedAccount = false;
};

enum class MigrateResult
{
    Success,
    NotLoggedInExternally,
    /// Also when the account to switch to belongs to another user.
    AlreadyLoggedInToThisAccountType,
    ExternalLoginFailed,
    GwsLoginFailed,
};

struct DeleteUserResponse
{
    bool logoutSucceeded = false;
    bool deleteUserSucceeded = false;
    std::optional<std::string> error;
};

/// Who the player is: their device, backend user, external account, friends and profile.
class IAccount : public virtual Object
{
public:
    /// With no user after a logout.
    Event<const std::optional<CloudUser>&> UserChanged;
    Event<const CloudUser&> UserUpdated;
    Event<> FriendsAndSettingsSynced;

    /// Also after a switch of account.
    Event<> LoggedIn;

    /// Not when the provider or the user check has ended the session; UserChanged covers those too.
    Event<> LoggedOut;
    Event<> UserDeleted;
    Event<> ProfileSynced;

    bool HasValidCloudDevice() const { return GetCloudDevice().has_value(); }
    virtual std::optional<CloudDevice> GetCloudDevice() const = 0;

    bool HasValidCloudUser() const { return GetCloudUser().has_value(); }
    virtual std::optional<CloudUser> GetCloudUser() const = 0;
    std::optional<std::string> GetFirstName() const;
    std::optional<std::string> GetDisplayName() const;
    virtual std::vector<CloudUser> GetFriendsUsers() const = 0;

    virtual bool HasValidExternalUser() const = 0;
    virtual std::optional<ExternalUser> GetExternalUser() const = 0;
    virtual std::vector<ExternalUser> GetFriendsExternalUsers() const = 0;

    bool HasValidProfile() const { return GetProfile().IsValid(); }
    virtual Profile GetProfile() const = 0;
    virtual Routine SynchronizeProfile(Ref<EnumeratorResult<Profile>> result) = 0;
    virtual Routine EnsureProfileExists(Ref<EnumeratorResult<Profile>> result) = 0;
    virtual Routine SetProfileInformation(std::string profileName, std::optional<Avatar> avatar,
                                          Ref<EnumeratorResult<bool>> result) = 0;

    /// With both a provider and the backend.
    virtual bool IsUserLoggedIn() const = 0;

    /// Logged in with a provider that the game no longer offers.
    virtual bool IsInDetachedMode() const = 0;
    virtual bool IsLoggedInToPlatform(std::string_view accountType) const = 0;
    virtual bool IsPlatformSupported(std::string_view accountType) const = 0;
    virtual bool IsAccountTypeEnabled(std::string_view accountType) const = 0;

    // Each shows a spinner while it works. Start one at a time.
    virtual Routine DoLogin(std::string accountType, Ref<EnumeratorResult<bool>> result) = 0;
    virtual Routine DoLogout(Ref<EnumeratorResult<bool>> result, LogoutOptions options = {}) = 0;
    virtual Routine DoMigrateAccount(std::string newAccountType, Ref<EnumeratorResult<MigrateResult>> result) = 0;
    virtual Routine DeleteUser(Ref<EnumeratorResult<DeleteUserResponse>> result) = 0;

    /// Forgets the device, the profile and the user.
    virtual Routine Clear() = 0;
};

} // namespace fizzmere::accounts
