#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <optional>
#include <string>
#include <vector>

namespace fizzmere::accounts {

/// A person as an identity provider knows them.
struct ExternalUser
{
    std::string displayName;
    std::string firstName;
    std::string lastName;
    std::string id;
    std::string email;

    /// Never log it.
    std::optional<std::string> accessToken;
    std::string accountType;
};

struct ExternalLogoutOptions
{
    bool logoutEverywhere = true;

    /// By default the account that is logged in.
    std::optional<std::string> logoutFromAccountType;
};

/// One identity provider.
class IExternalAccount : public virtual Object
{
public:
    /// The player has logged out outside the game.
    Event<> AccountLoggedOut;

    /// "google", "apple" or "facebook".
    virtual std::string AccountType() const = 0;
    virtual bool IsAccountSupportedOnPlatform() const = 0;
    virtual bool HasValidUser() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool IsSessionValid() const = 0;
    virtual std::optional<ExternalUser> GetUser() const = 0;
    virtual std::vector<ExternalUser> GetFriendsUsers() const = 0;

    virtual Routine DoLogin(Ref<EnumeratorResult<bool>> result) = 0;
    virtual Routine DoLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) = 0;

    /// Asks the player nothing.
    virtual Routine DoSilentLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) = 0;

    /// Renews the login when its token has expired, so that the backend is never sent a stale one, and says whether
    /// the token may go to the backend: not when it has expired and could not be renewed. A token that lasts as long
    /// as its login needs nothing.
    virtual Routine RefreshExpiredLogin(Ref<EnumeratorResult<bool>> usable);
};

/// Marks what is left of a provider that the game no longer offers.
class IDetachedAccount : public virtual Object
{};

} // namespace fizzmere::accounts
