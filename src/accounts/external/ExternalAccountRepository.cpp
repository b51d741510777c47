/*
 * Keeps the registered sign-in providers and forwards questions, logins and logouts to the right
 * one. It stores no current account: the choice is made anew on each call from the sessions that
 * the providers report, so it can't go stale. Logins pass a check against registration, platform
 * and configuration first, and successful logins and logouts are reported to analytics. Logouts
 * don't depend on the configuration, so a player can still leave an account whose type has been
 * disabled.
 */
#include "accounts/external/ExternalAccountRepository.h"

#include "analytics/client/ClientErrorEvent.h"
#include "analytics/client/IAnalytics.h"
#include "analytics/external/ExternalAnalytics.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "runtime/logging/Log.h"

#include <algorithm>

namespace fizzmere::accounts {

using namespace analytics;

namespace {

constexpr runtime::Category LogCategory{"ExternalAccountsSynchronization"};

struct ExternalUserRegisteredEvent
{
    RequiredParam<std::string> accountType;
};

struct ExternalUserDeregisteredEvent
{
    RequiredParam<std::string> accountType;
};

struct ExternalUserDeregisteredExternallyEvent
{
    RequiredParam<std::string> accountType;
};

// Works for any event with an accountType member. The class name is appended to the common prefix,
// while the event name goes into the attribute.
template <class E>
void AddEvent(TypeModule& module, const std::string& className, std::string eventName)
{
    module.Add<E>("VelmoraModules.ExternalAccountsSynchronization." + className)
        .Attributes(EventAttribute{std::move(eventName)})
        .Field("AccountType", &E::accountType);
}

} // namespace

// The default for providers whose token needs no renewal: it is usable at once. A provider with
// expiring tokens has to override this.
Routine IExternalAccount::RefreshExpiredLogin(Ref<EnumeratorResult<bool>> usable)
{
    usable->value = true;
    co_return;
}

ExternalAccountRepository::ExternalAccountRepository(Ref<Configuration> configuration, Ref<IAnalytics> analytics,
                                                     Ref<IExternalAnalytics> externalAnalytics)
    : configuration(std::move(configuration)),
      analytics(std::move(analytics)),
      externalAnalytics(std::move(externalAnalytics))
{}

void ExternalAccountRepository::RegisterExternalAccount(Ref<IExternalAccount> account)
{
    const std::string type = account->AccountType();
    // Types must be unique, because Find and the logout by type return the first match and would
    // never reach a second account.
    if (Find(type))
        throw Error("External account type of " + type + " already registered!");

    // The account's own event doesn't say which account it came from, so the type is captured here
    // and passed on with the repository's event.
    account->AccountLoggedOut.Subscribe(this, [this, type] { AccountLoggedOut.Raise(type); });
    accounts.push_back(std::move(account));
}

// A valid session alone is not enough; the account must also confirm that it has a user.
bool ExternalAccountRepository::HasValidUser() const
{
    const auto account = GetCurrentlyLoggedInAccount();
    return account && account->HasValidUser();
}

std::optional<ExternalUser> ExternalAccountRepository::GetUser() const
{
    const auto account = GetCurrentlyLoggedInAccount();
    return account ? account->GetUser() : std::nullopt;
}

std::vector<ExternalUser> ExternalAccountRepository::GetFriendsUsers() const
{
    const auto account = GetCurrentlyLoggedInAccount();
    return account ? account->GetFriendsUsers() : std::vector<ExternalUser>();
}

std::optional<std::string> ExternalAccountRepository::GetLoggedInAccountType() const
{
    const auto account = GetCurrentlyLoggedInAccount();
    return account ? std::optional(account->AccountType()) : std::nullopt;
}

Routine ExternalAccountRepository::PerformLogin(std::string accountType, Ref<EnumeratorResult<bool>> result)
{
    if (const auto reason = WhyLoginIsRefused(accountType))
    {
        runtime::Log::Error(LogCategory, *reason);
        co_return;
    }

    // Find can't return null here, as an unregistered type has already been refused above.
    co_yield Find(accountType)->DoLogin(result);
    if (!result->value)
        co_return;
    analytics->LogEvent(ExternalUserRegisteredEvent{accountType});
    externalAnalytics->Track("user_registered", accountType);
}

Routine ExternalAccountRepository::RefreshExpiredLogin(Ref<EnumeratorResult<bool>> usable)
{
    // Stands when nobody is logged in. Otherwise the account gets the same result object and gives
    // its own answer.
    usable->value = true;
    if (const auto account = GetCurrentlyLoggedInAccount())
        co_yield account->RefreshExpiredLogin(std::move(usable));
}

// Returns the first obstacle found, or nothing when the login may go ahead. The account must be
// found before it can be asked about the platform. For example, a registered and supported
// "google" that the configuration doesn't list passes the first three checks and is refused as
// disabled.
std::optional<std::string> ExternalAccountRepository::WhyLoginIsRefused(const std::string& accountType) const
{
    if (accounts.empty())
        return "No external account types registered!";

    const std::string subject = "External account type of " + accountType;
    const auto account = Find(accountType);
    if (!account)
        return subject + " not registered!";
    if (!account->IsAccountSupportedOnPlatform())
        return subject + " not supported!";
    if (!IsAccountTypeEnabled(accountType))
        return subject + " is disabled from live-ops configuration!";
    return std::nullopt;
}

Routine ExternalAccountRepository::PerformLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result)
{
    return Logout(std::move(options), std::move(result), false);
}

Routine ExternalAccountRepository::PerformSilentLogout(ExternalLogoutOptions options,
                                                       Ref<EnumeratorResult<bool>> result)
{
    return Logout(std::move(options), std::move(result), true);
}

Routine ExternalAccountRepository::Logout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result,
                                          bool isSilent)
{
    // Set first, so that a logout without a matching account reports failure instead of whatever
    // the result held before.
    result->value = false;
    // A named type is looked up among all registered accounts, so it is reached even if its
    // session is no longer valid or another account is the current one.
    const auto account =
        options.logoutFromAccountType ? Find(*options.logoutFromAccountType) : GetCurrentlyLoggedInAccount();
    if (!account)
        co_return;

    // Read before the logout, because the account may forget its user during it, as
    // DetachedFacebookAccount does. The events below need the user's account type.
    const std::optional<ExternalUser> user = account->GetUser();
    co_yield isSilent ? account->DoSilentLogout(options, result) : account->DoLogout(options, result);
    if (!result->value)
        co_return;

    // The logout has succeeded here even without a user. With no account type to report, an error
    // event is sent in place of the usual one.
    if (!user)
        analytics->LogEvent(
            ClientErrorEvent(isSilent ? "ExternalUserLogoutExternallyNoUser" : "ExternalUserLogoutNoUser"));
    else if (isSilent)
        analytics->LogEvent(ExternalUserDeregisteredExternallyEvent{user->accountType});
    else
        analytics->LogEvent(ExternalUserDeregisteredEvent{user->accountType});
}

bool ExternalAccountRepository::IsAccountTypeEnabled(std::string_view accountType) const
{
    // Held in a local for the whole lookup, since types refers to data inside it.
    const auto section = configuration->Get();
    const auto& types = section->accountTypeConfigurations;
    const auto found = std::ranges::find(types, accountType, &AccountTypeConfiguration::accountType);
    // A type that isn't listed ends the search without a match and counts as disabled. If a type
    // is listed twice, the first entry decides.
    return found != types.end() && found->enabled;
}

// True when no account is registered at all, so it doesn't show that there is one to log in with.
bool ExternalAccountRepository::AreAllInitialized() const
{
    return std::ranges::all_of(accounts, &IExternalAccount::IsInitialized);
}

// Goes through the accounts in the order of registration and returns the first live session; a
// detached account is only remembered as a fallback. With a detached "facebook" registered before
// "google", a valid Google session is returned although it comes second. Without that session the
// result is "facebook", and null if that has no user either.
Ref<IExternalAccount> ExternalAccountRepository::GetCurrentlyLoggedInAccount() const
{
    Ref<IExternalAccount> detached;
    for (const auto& account : accounts)
    {
        // An account that the platform doesn't support is passed over even with a valid session.
        if (!account->IsSessionValid() || !account->IsAccountSupportedOnPlatform())
            continue;
        if (!Is<IDetachedAccount>(account))
            return account;
        if (!detached)
            detached = account;
    }
    return detached;
}

// Returns null for an unknown type, which callers use as the test for whether it is registered.
Ref<IExternalAccount> ExternalAccountRepository::Find(std::string_view accountType) const
{
    const auto found = std::ranges::find(accounts, accountType, &IExternalAccount::AccountType);
    return found == accounts.end() ? nullptr : *found;
}

void ExternalAccountRepository::RegisterTypes(TypeModule& module)
{
    using Section = ExternalAccountsSynchronizationConfiguration;
    module.Add<AccountTypeConfiguration>("VelmoraModules.ExternalAccountsSynchronization.AccountTypeConfiguration")
        .Json("AccountType", &AccountTypeConfiguration::accountType)
        .Json("Enabled", &AccountTypeConfiguration::enabled);
    module.Add<Section>("VelmoraModules.ExternalAccountsSynchronization.ExternalAccountsSynchronizationConfiguration")
        .Attributes(runtime::ConfigProviderAttribute{"AccountTypes"})
        .Json("AccountTypeConfigurations", &Section::accountTypeConfigurations);

    AddEvent<ExternalUserRegisteredEvent>(module, "ExternalUserRegisteredEvent", "externalUserRegistered");
    AddEvent<ExternalUserDeregisteredEvent>(module, "ExternalUserDeregisteredEvent", "externalUserDeregistered");
    AddEvent<ExternalUserDeregisteredExternallyEvent>(module, "ExternalUserDeregisteredExternallyEvent",
                                                      "externalUserDeregisteredExternally");
}

foundation::SystemBuilder ExternalAccountsSynchronizationSystemBuilder()
{
    return [](Ref<IAnalytics> analytics, Ref<IExternalAnalytics> externalAnalytics,
              Ref<runtime::IConfigurationGetterFactory> configurations) {
        // The same object is published under both interfaces, so an account added through the
        // registry is at once visible through the repository.
        const auto repository = New<ExternalAccountRepository>(
            configurations->GetConfiguration<ExternalAccountsSynchronizationConfiguration>(), analytics,
            externalAnalytics);
        return foundation::Publish<IExternalAccountRegistry, IExternalAccountRepository>(repository, repository);
    };
}

} // namespace fizzmere::accounts
