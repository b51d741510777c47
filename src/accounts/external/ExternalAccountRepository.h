#pragma once

#include "accounts/external/ExternalAccount.h"
#include "runtime/configuration/ConfigGetter.h"

// The sign-in providers that the game offers, and the account that the player is signed in with.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
class IExternalAnalytics;
} // namespace fizzmere::analytics

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::accounts {

struct AccountTypeConfiguration
{
    std::string accountType;
    bool enabled = false;
};

/// A type that is not listed is disabled.
struct ExternalAccountsSynchronizationConfiguration
{
    std::vector<AccountTypeConfiguration> accountTypeConfigurations;
};

class IExternalAccountRegistry : public virtual Object
{
public:
    /// Keeps the account. Throws for a second one of a type.
    virtual void RegisterExternalAccount(Ref<IExternalAccount> account) = 0;
};

/// Answers for the account that is logged in. A live session wins over a detached one.
class IExternalAccountRepository : public virtual Object
{
public:
    /// With the type of an account that was logged out outside the game.
    Event<const std::string&> AccountLoggedOut;

    virtual bool HasValidUser() const = 0;
    virtual bool IsAccountDetached() const = 0;
    virtual std::optional<ExternalUser> GetUser() const = 0;
    virtual std::vector<ExternalUser> GetFriendsUsers() const = 0;
    virtual bool IsSessionValid() const = 0;
    virtual std::optional<std::string> GetLoggedInAccountType() const = 0;

    virtual Routine PerformLogin(std::string accountType, Ref<EnumeratorResult<bool>> result) = 0;
    virtual Routine PerformLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) = 0;
    virtual Routine PerformSilentLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) = 0;

    /// The logged-in account's RefreshExpiredLogin; without one, nothing, and there is no token to hold back.
    virtual Routine RefreshExpiredLogin(Ref<EnumeratorResult<bool>> usable) = 0;

    /// Whether the configuration allows logging in with it.
    virtual bool IsAccountTypeEnabled(std::string_view accountType) const = 0;

    /// Whether the game knows it at all, on whichever platform.
    virtual bool IsAccountTypeSupported(std::string_view accountType) const = 0;
    virtual std::vector<Ref<IExternalAccount>> GetRegisteredAccountTypes() const = 0;
    virtual bool AreAllInitialized() const = 0;
};

class ExternalAccountRepository : public IExternalAccountRegistry, public IExternalAccountRepository
{
public:
    using Configuration = runtime::IConfigGetter<ExternalAccountsSynchronizationConfiguration>;

    ExternalAccountRepository(Ref<Configuration> configuration, Ref<analytics::IAnalytics> analytics,
                              Ref<analytics::IExternalAnalytics> externalAnalytics);

    void RegisterExternalAccount(Ref<IExternalAccount> account) override;

    bool HasValidUser() const override;
    bool IsAccountDetached() const override { return Is<IDetachedAccount>(GetCurrentlyLoggedInAccount()); }
    std::optional<ExternalUser> GetUser() const override;
    std::vector<ExternalUser> GetFriendsUsers() const override;
    bool IsSessionValid() const override { return static_cast<bool>(GetCurrentlyLoggedInAccount()); }
    std::optional<std::string> GetLoggedInAccountType() const override;
    Routine PerformLogin(std::string accountType, Ref<EnumeratorResult<bool>> result) override;
    Routine PerformLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) override;
    Routine PerformSilentLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result) override;
    Routine RefreshExpiredLogin(Ref<EnumeratorResult<bool>> usable) override;
    bool IsAccountTypeEnabled(std::string_view accountType) const override;
    bool IsAccountTypeSupported(std::string_view accountType) const override
    {
        return static_cast<bool>(Find(accountType));
    }
    std::vector<Ref<IExternalAccount>> GetRegisteredAccountTypes() const override { return accounts; }
    bool AreAllInitialized() const override;

    static void RegisterTypes(TypeModule& module);

private:
    Ref<IExternalAccount> GetCurrentlyLoggedInAccount() const;
    Ref<IExternalAccount> Find(std::string_view accountType) const;
    std::optional<std::string> WhyLoginIsRefused(const std::string& accountType) const;
    Routine Logout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result, bool isSilent);

    Ref<Configuration> configuration;
    Ref<analytics::IAnalytics> analytics;
    Ref<analytics::IExternalAnalytics> externalAnalytics;
    std::vector<Ref<IExternalAccount>> accounts;
};

foundation::SystemBuilder ExternalAccountsSynchronizationSystemBuilder();

} // namespace fizzmere::accounts
