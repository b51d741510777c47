/*
 * Answers account queries from two optional fields and leaves the rest empty, false or without
 * effect. A test sets displayName and externalId directly; they are read at each call, so a change
 * shows at the next query. The two are independent, so a player can have either one, both or none.
 */
#pragma once

#include "accounts/account/IAccount.h"

#include <optional>
#include <string>

namespace fizzmere {

/// A player on no device of the backend, whose user may have a display name and who may be signed in with an
/// external account. Profiles, sign-ins and the rest do nothing.
struct PlayerAccount : accounts::IAccount
{
    using Profile = accounts::Profile;

    std::optional<accounts::CloudDevice> GetCloudDevice() const override { return std::nullopt; }
    std::optional<accounts::CloudUser> GetCloudUser() const override
    {
        // Only a missing name means no user. An empty name still gives a user, whose display name
        // is empty.
        if (!displayName)
            return std::nullopt;
        accounts::CloudUser user;
        user.displayName = *displayName;
        return user;
    }
    std::vector<accounts::CloudUser> GetFriendsUsers() const override { return {}; }
    bool HasValidExternalUser() const override { return externalId.has_value(); }
    std::optional<accounts::ExternalUser> GetExternalUser() const override
    {
        // Agrees with HasValidExternalUser, as both depend on externalId alone.
        return externalId ? std::optional(accounts::ExternalUser{.id = *externalId}) : std::nullopt;
    }
    std::vector<accounts::ExternalUser> GetFriendsExternalUsers() const override { return {}; }
    Profile GetProfile() const override { return {}; }
    // Ends without writing to the result, as the other routines here do, so a caller that reads it
    // finds the value it was created with.
    Routine SynchronizeProfile(Ref<EnumeratorResult<Profile>>) override { co_return; }
    Routine EnsureProfileExists(Ref<EnumeratorResult<Profile>>) override { co_return; }
    Routine SetProfileInformation(std::string, std::optional<accounts::Avatar>, Ref<EnumeratorResult<bool>>) override
    {
        co_return;
    }
    // Stays false even with an externalId set, so code that asks this and code that asks
    // HasValidExternalUser can get different answers.
    bool IsUserLoggedIn() const override { return false; }
    bool IsInDetachedMode() const override { return false; }
    bool IsLoggedInToPlatform(std::string_view) const override { return false; }
    bool IsPlatformSupported(std::string_view) const override { return false; }
    bool IsAccountTypeEnabled(std::string_view) const override { return false; }
    Routine DoLogin(std::string, Ref<EnumeratorResult<bool>>) override { co_return; }
    Routine DoLogout(Ref<EnumeratorResult<bool>>, accounts::LogoutOptions) override { co_return; }
    Routine DoMigrateAccount(std::string, Ref<EnumeratorResult<accounts::MigrateResult>>) override { co_return; }
    Routine DeleteUser(Ref<EnumeratorResult<accounts::DeleteUserResponse>>) override { co_return; }
    Routine Clear() override { co_return; }

    std::optional<std::string> displayName;
    std::optional<std::string> externalId;
};

} // namespace fizzmere
