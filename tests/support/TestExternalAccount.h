/*
 * Simulates an identity provider in memory, steered by public fields that a test sets directly.
 * Login and both kinds of logout run the same coroutine, which settles a frame after it starts.
 * The session is a single flag, on which GetUser and both validity checks depend.
 */
#pragma once

#include "accounts/external/ExternalAccount.h"

namespace fizzmere {

/// An identity provider that does what the test says. Register it with the IExternalAccountRegistry.
class TestExternalAccount : public accounts::IExternalAccount
{
public:
    // The type is part of the id, so accounts of two types have different user ids.
    explicit TestExternalAccount(std::string type)
        : user{.displayName = "Perrin Quill Ashdown",
               .id = type + "-perrin",
               .accessToken = "token",
               .accountType = type}
    {}

    /// As the real providers do it: the session ends first.
    void LogOutOutsideTheGame()
    {
        // A handler of the event that asks for the user already gets none.
        hasSession = false;
        AccountLoggedOut.Raise();
    }

    std::string AccountType() const override { return user.accountType; }
    bool IsAccountSupportedOnPlatform() const override { return isSupported; }
    bool HasValidUser() const override { return hasSession; }
    bool IsInitialized() const override { return isInitialized; }
    bool IsSessionValid() const override { return hasSession; }
    std::optional<accounts::ExternalUser> GetUser() const override
    {
        return hasSession ? std::optional(user) : std::nullopt;
    }
    std::vector<accounts::ExternalUser> GetFriendsUsers() const override { return friends; }

    Routine DoLogin(Ref<EnumeratorResult<bool>> result) override { return SetSession(true, result); }
    Routine DoLogout(accounts::ExternalLogoutOptions, Ref<EnumeratorResult<bool>> result) override
    {
        return SetSession(false, result);
    }
    Routine DoSilentLogout(accounts::ExternalLogoutOptions, Ref<EnumeratorResult<bool>> result) override
    {
        return SetSession(false, result);
    }

    accounts::ExternalUser user;
    std::vector<accounts::ExternalUser> friends;
    bool hasSession = false;
    bool isSupported = true;
    bool isInitialized = true;

    /// Logins and logouts fail.
    bool refuses = false;

private:
    Routine SetSession(bool value, Ref<EnumeratorResult<bool>> result)
    {
        // The refusal is read after this frame, so a test can still change it between the call and
        // the outcome.
        co_yield NextFrame;
        result->value = !refuses;
        // A refused login or logout leaves the session as it was.
        if (!refuses)
            hasSession = value;
    }
};

} // namespace fizzmere
