/*
 * Filters the registered account types by platform support and configuration, keeping the
 * repository's order.
 */
#include "accounts/authentication_views/ValidExternalAccountTypesGetter.h"

#include "accounts/account/IAccount.h"
#include "accounts/external/ExternalAccountRepository.h"

namespace fizzmere::accounts {

std::vector<std::string> ValidExternalAccountTypesGetter::Get() const
{
    std::vector<std::string> types;
    for (const Ref<IExternalAccount>& external : externalAccounts->GetRegisteredAccountTypes())
    {
        std::string type = external->AccountType();
        // Both conditions must hold; if no type passes, the list is empty. The string is moved
        // only after both checks have read it.
        if (account->IsPlatformSupported(type) && account->IsAccountTypeEnabled(type))
            types.push_back(std::move(type));
    }
    return types;
}

} // namespace fizzmere::accounts
