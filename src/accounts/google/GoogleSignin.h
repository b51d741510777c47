#pragma once

#include "accounts/external/ExternalAccount.h"

#include <optional>
#include <string>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::accounts {

/// The player as Google knows them. Stored and sent under these members' own names.
struct GoogleUser
{
    std::string displayName;
    std::string firstName;
    std::string lastName;

    /// Google's subject id.
    std::string id;
    std::string email;

    /// The Google ID token (a signed JSON Web Token), which the backend receives as the account's access token.
    /// Never log it.
    std::string accessToken;

    /// From the ID token's "picture" claim; the sign-in leaves it empty.
    std::string pictureUrl;
};

struct GoogleSigninResult
{
    bool success = false;
    std::optional<std::string> error;
};

struct GoogleLoginResult : GoogleSigninResult
{
    std::optional<GoogleUser> googleUser;
};

enum class GoogleRefreshState
{
    Unknown = 0,
    Refreshed = 1,
    /// The grant is gone: the player has to sign in again.
    Revoked = 2,
};

struct GoogleRefreshResult : GoogleLoginResult
{
    GoogleRefreshState refreshState = GoogleRefreshState::Unknown;
};

struct GoogleLogoutResult : GoogleSigninResult
{};

/// Signs the player in with Google. Each routine fills the caller's result before it ends and throws nothing.
class IGoogleSignin : public virtual Object
{
public:
    /// A successful login may deliver a refresh result; readers use only the login members.
    virtual Routine Login(Ref<EnumeratorResult<GoogleLoginResult>> result) = 0;
    virtual Routine Logout(ExternalLogoutOptions options, Ref<EnumeratorResult<GoogleLogoutResult>> result) = 0;
    virtual Routine RefreshLogin(Ref<EnumeratorResult<GoogleRefreshResult>> result) = 0;
};

struct GoogleSigninSetupData
{
    std::string webClientId;

    /// Always "openid email profile".
    std::string scopes;

    /// The https address of the OpenID Connect issuer.
    std::string openIdUrl;
};

/// Chooses this build's sign-in.
class GoogleSigninFactory
{
public:
    static Ref<IGoogleSignin> Create(GoogleSigninSetupData setupData);
};

/// The web client's OAuth client id, from the text resource "WebClientId".
namespace WebClientId {
std::string Get();
}

void RegisterGoogleUserType(TypeModule& module);

/// Publishes the IGoogleSignin.
foundation::SystemBuilder GoogleSigninSystemBuilder();

} // namespace fizzmere::accounts
