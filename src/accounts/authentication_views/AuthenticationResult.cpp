/*
 * Turns an account type into a provider name by exact match, so "google" gives "Google" but
 * "GOOGLE" gives nothing.
 */
#include "accounts/authentication_views/AuthenticationResult.h"

namespace fizzmere::accounts {

std::string ProviderDisplayName(std::string_view accountType)
{
    if (accountType == "google")
        return "Google";
    if (accountType == "apple")
        return "Apple";
    return accountType == "facebook" ? "Facebook" : "";
}

} // namespace fizzmere::accounts
