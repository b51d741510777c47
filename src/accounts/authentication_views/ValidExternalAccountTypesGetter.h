#pragma once

#include "accounts/authentication_views/AuthenticationControllers.h"

namespace fizzmere::accounts {

/// The sign-in's choice of account types: the registered ones that this platform supports and the configuration
/// enables.
class ValidExternalAccountTypesGetter : public IValidExternalAccountTypesGetter
{
public:
    ValidExternalAccountTypesGetter(Ref<IAccount> account, Ref<IExternalAccountRepository> externalAccounts)
        : account(std::move(account)), externalAccounts(std::move(externalAccounts))
    {}

    std::vector<std::string> Get() const override;

private:
    Ref<IAccount> account;
    Ref<IExternalAccountRepository> externalAccounts;
};

} // namespace fizzmere::accounts
