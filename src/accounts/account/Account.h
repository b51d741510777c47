/*
 * Declares the account that the game uses through IAccount, and the builder that creates it. The
 * short queries are answered inline from the services, while the operations are routines that run
 * over time and write their outcome into the result object passed in. The services are shared with
 * AccountCommands, so both see the same state and the account keeps no copy of the user, device or
 * profile.
 */
#pragma once

#include "accounts/account/AccountCommands.h"

// The player's account as the rest of the game sees it, put together from the device, user, friends, external account
// and profile modules.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::ui {
class ISpinnerViewController;
}

namespace fizzmere::accounts {

class Account : public IAccount
{
public:
    /// Without a spinner the operations show nothing.
    Account(AccountServices services, Ref<ui::ISpinnerViewController> spinner);

    std::optional<CloudDevice> GetCloudDevice() const override { return services.deviceCache->GetDevice(); }
    std::optional<CloudUser> GetCloudUser() const override { return services.userCache->GetUser(); }
    std::vector<CloudUser> GetFriendsUsers() const override { return services.friendsCache->GetFriendsCloudUser(); }
    bool HasValidExternalUser() const override { return services.externalAccounts->HasValidUser(); }
    std::optional<ExternalUser> GetExternalUser() const override { return services.externalAccounts->GetUser(); }
    std::vector<ExternalUser> GetFriendsExternalUsers() const override;

    // Answers at once from the local profile; SynchronizeProfile is the call that takes time.
    Profile GetProfile() const override { return services.profile->GetLocalProfile(); }
    Routine SynchronizeProfile(Ref<EnumeratorResult<Profile>> result) override;
    Routine EnsureProfileExists(Ref<EnumeratorResult<Profile>> result) override;
    Routine SetProfileInformation(std::string profileName, std::optional<Avatar> avatar,
                                  Ref<EnumeratorResult<bool>> result) override;

    // Both halves are needed: the external session and the cloud user. With a valid session but no
    // valid cloud user this is false, and DoLogin may be used to complete the login.
    bool IsUserLoggedIn() const override { return services.externalAccounts->IsSessionValid() && HasValidCloudUser(); }
    bool IsInDetachedMode() const override
    {
        // A detached account whose login is incomplete doesn't count as detached mode, since
        // IsUserLoggedIn is false for it.
        return IsUserLoggedIn() && services.externalAccounts->IsAccountDetached();
    }
    bool IsLoggedInToPlatform(std::string_view accountType) const override;
    bool IsPlatformSupported(std::string_view accountType) const override;
    bool IsAccountTypeEnabled(std::string_view accountType) const override;

    // For these operations the result is to be read after the routine has ended, not when the call
    // returns.
    Routine DoLogin(std::string accountType, Ref<EnumeratorResult<bool>> result) override;
    Routine DoLogout(Ref<EnumeratorResult<bool>> result, LogoutOptions options) override;
    Routine DoMigrateAccount(std::string newAccountType, Ref<EnumeratorResult<MigrateResult>> result) override;
    Routine DeleteUser(Ref<EnumeratorResult<DeleteUserResponse>> result) override;
    Routine Clear() override;

private:
    /// Returns what closes it.
    [[nodiscard]] std::function<void()> ShowSpinner(const std::string& message) const;

    AccountServices services;
    // Does the work without spinner or events, which the Do methods and DeleteUser add around it.
    Ref<AccountCommands> commands;
    // May be null; ShowSpinner is the place that checks.
    Ref<ui::ISpinnerViewController> spinner;
};

foundation::SystemBuilder AccountSystemBuilder();

} // namespace fizzmere::accounts
