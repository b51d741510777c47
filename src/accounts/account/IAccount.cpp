#include "accounts/account/IAccount.h"

namespace fizzmere::accounts {

std::optional<std::string> IAccount::GetFirstName() const
{
    constexpr int maxLength = 20;
    const auto user = GetCloudUser();
    return user ? std::optional(user->GetFirstName(maxLength)) : std::nullopt;
}

std::optional<std::string> IAccount::GetDisplayName() const
{
    const auto user = GetCloudUser();
    return user ? std::optional(user->displayName) : std::nullopt;
}

} // namespace fizzmere::accounts
