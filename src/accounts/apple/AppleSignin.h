#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "foundation/fibers/EnumeratorResult.h"

#include <optional>
#include <string>

namespace fizzmere::accounts::apple {

/// The player as their Apple ID knows them.
struct AppleUser
{
    /// The credential's stable user id.
    std::string userId;
    std::optional<std::string> email;

    /// The full name in its long form.
    std::optional<std::string> displayName;

    /// The full name in its short form.
    std::optional<std::string> firstName;

    /// The identity token, in Base64. Never log it.
    std::string idToken;
};

struct LoginResult
{
    /// None on success.
    std::optional<std::string> error;

    /// None on failure.
    std::optional<AppleUser> appleUser;
};

/// "Sign in with Apple" for the Apple account.
class IAppleSignin : public virtual Object
{
public:
    virtual bool IsPlatformSupported() const = 0;
    virtual std::optional<AppleUser> GetAppleUser() const = 0;
    virtual bool HasValidCredentials() const = 0;
    virtual Routine Login(Ref<EnumeratorResult<LoginResult>> result) = 0;
    virtual Routine Logout(Ref<EnumeratorResult<bool>> result) = 0;
};

class IAppleEvents : public virtual Object
{
public:
    /// The player withdrew the game's access to their Apple ID, and the game has forgotten them.
    Event<> AccountLoggedOut;
};

} // namespace fizzmere::accounts::apple
