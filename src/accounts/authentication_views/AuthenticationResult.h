#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// What the player chose in an account dialog, and the providers that they can choose from.

namespace fizzmere::accounts {

enum class AuthenticationType : std::int32_t
{
    Login,
    Logout,
    Switch,
};

/// The outcome of a sign-in, sign-out or switch dialog.
struct AuthenticationResult
{
    AuthenticationType type = AuthenticationType::Login;
    bool succeeded = false;

    /// "google", "apple" or "facebook"; empty when the player chose none.
    std::string externalAccountType;

    bool operator==(const AuthenticationResult&) const = default;
};

/// "Google", "Apple" or "Facebook"; empty for any other type. Never translated.
std::string ProviderDisplayName(std::string_view accountType);

} // namespace fizzmere::accounts
