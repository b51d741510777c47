/*
 * Signs the player in and out with Google and renews the login while the game runs. The plugin
 * does the network work, and the storage holds the user and a session flag that the account and
 * the facade both read. Refreshes run on one fiber, started by CheckLoginRefresh at boot, on a
 * return to the foreground or from RefreshExpiredLogin, so that no two overlap. RefreshLogin then
 * updates the stored user, signs the player out or leaves everything as it was, and callers learn
 * the outcome by reading the storage again.
 */
#include "accounts/google/GoogleExternalAccount.h"

#include "accounts/external/ExternalAccountRepository.h"
#include "core/crypto/Bytes.h"
#include "core/json/JsonText.h"
#include "core/json/JsonTree.h"
#include "core/text/Text.h"
#include "engine/time/Clock.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"
#include "runtime/logging/Log.h"
#include "runtime/prefs/EncryptedString.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::accounts {

using runtime::Log;

namespace {

constexpr runtime::Category LogCategory{"GoogleSynchronization"};

} // namespace

namespace {

// Gives null for a token that is missing, does not have three parts, or has a payload that cannot
// be decoded or parsed. Only the middle part is read. A payload of 4, 6 or 7 characters passes the
// length test, while one of 5 leaves a single character, whose 6 bits cannot make a byte.
Ref<JsonMap> ClaimsOf(const std::optional<std::string>& token)
{
    if (!token)
        return nullptr;
    const std::vector<std::string> parts = Split(*token, '.');
    if (parts.size() != 3 || IsBlank(parts[1]))
        return nullptr;
    // Base64Url without padding, in which a length that leaves one over four is never valid.
    const std::optional<std::string> payload = parts[1].size() % 4 == 1 ? std::nullopt : FromBase64Url(parts[1]);
    return payload ? ParseJsonMap(*payload) : nullptr;
}

} // namespace

std::optional<std::string> IdToken::Picture() const
{
    const Ref<JsonMap> claims = ClaimsOf(Value);
    if (!claims || !claims->Contains(pictureClaim))
        return std::nullopt;
    return claims->GetString(pictureClaim);
}

std::optional<DateTime> IdToken::Expiry() const
{
    const Ref<JsonMap> claims = ClaimsOf(Value);
    const std::optional<std::int64_t> seconds = claims ? AsJsonInteger(claims->Get("exp")) : std::nullopt;
    if (!seconds)
        return std::nullopt;
    // The claim counts seconds from the Unix epoch in UTC, so 86400 means one day after it. It is
    // therefore compared with UtcNow and not with local time.
    return DateTime::UnixEpoch() + TimeSpan::FromSeconds(static_cast<double>(*seconds));
}

// The fiber must count as terminated before its first start, or CheckLoginRefresh would never
// start it.
GoogleExternalAccount::GoogleExternalAccount(Ref<IGoogleSignin> signin, Ref<IGoogleSigninStorage> storage,
                                             const Ref<foundation::IApplicationLifeCycleEvents>& lifeCycle,
                                             Ref<Fiber> refreshFiber)
    : signin(std::move(signin)), storage(std::move(storage)), refreshFiber(std::move(refreshFiber))
{
    lifeCycle->BootCompleted.Subscribe(this, &GoogleExternalAccount::CheckLoginRefresh);
    lifeCycle->ApplicationWillEnterForeground.Subscribe(this, &GoogleExternalAccount::CheckLoginRefresh);
}

std::optional<ExternalUser> GoogleExternalAccount::GetUser() const
{
    const std::optional<GoogleUser> user = storage->GetUser();
    if (!user)
        return std::nullopt;
    return ExternalUser{.displayName = user->displayName,
                        .firstName = user->firstName,
                        .lastName = user->lastName,
                        .id = user->id,
                        .email = user->email,
                        .accessToken = user->accessToken,
                        .accountType = AccountType()};
}

Routine GoogleExternalAccount::DoLogin(Ref<EnumeratorResult<bool>> result)
{
    // A stored user is enough for success, even when the session flag is false; the plugin is not
    // asked again.
    if (storage->GetUser())
    {
        result->value = true;
        co_return;
    }

    const auto login = New<EnumeratorResult<GoogleLoginResult>>();
    co_yield signin->Login(login);
    // A login that brings no user has not signed anybody in.
    result->value = login->value.success && login->value.googleUser.has_value();
    if (!result->value)
    {
        Log::Error(LogCategory, "Login failed: " + login->value.error.value_or(""));
        co_return;
    }

    GoogleUser user = *login->value.googleUser;
    // The picture comes from the token's claims, and a token without one gives an empty address.
    user.pictureUrl = IdToken(user.accessToken).Picture().value_or("");
    storage->SetUser(std::move(user));
    storage->SetSessionValidity(true);
}

// Reports false when nobody is signed in. When the plugin fails, the user and the session flag
// stay, so the player remains signed in and can try again.
Routine GoogleExternalAccount::DoLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result)
{
    if (!storage->GetUser())
    {
        result->value = false;
        co_return;
    }

    const auto logout = New<EnumeratorResult<GoogleLogoutResult>>();
    co_yield signin->Logout(std::move(options), logout);
    result->value = logout->value.success;
    if (!result->value)
    {
        Log::Error(LogCategory, "Logout failed: " + logout->value.error.value_or(""));
        co_return;
    }
    storage->ResetUser();
    storage->SetSessionValidity(false);
}

Routine GoogleExternalAccount::DoSilentLogout(ExternalLogoutOptions options, Ref<EnumeratorResult<bool>> result)
{
    co_yield DoLogout(std::move(options), std::move(result));
}

Routine GoogleExternalAccount::RefreshExpiredLogin(Ref<EnumeratorResult<bool>> usable)
{
    const auto hasExpired = [](const GoogleUser& user) {
        // A token whose expiry cannot be read counts as not expired and is left to be used; one
        // that expires exactly now counts as expired.
        const std::optional<DateTime> expiry = IdToken(user.accessToken).Expiry();
        return expiry && *expiry <= Clock::UtcNow();
    };
    // This answer stands when the loop never runs, which includes the case of nobody being signed
    // in.
    usable->value = true;
    std::optional<GoogleUser> user = storage->GetUser();
    // A renewal that was on its way already may have been asked for before the clock moved on, as when the phone slept
    // while it waited for the answer: the token that it brings has expired as well, and one more renewal is asked for.
    for (int renewal = 0; renewal < 2 && user && hasExpired(*user); ++renewal)
    {
        // Does nothing if a refresh is already running, so the wait below covers both a new
        // refresh and an earlier one.
        CheckLoginRefresh();
        while (!refreshFiber->IsTerminated())
            co_yield NextFrame;
        std::optional<GoogleUser> renewed = storage->GetUser();
        // Say token A has expired. If B arrives and is valid, this is true and the loop ends; if B
        // has expired too, it is false and a second pass asks for C, whose state decides.
        usable->value = renewed && renewed->accessToken != user->accessToken && !hasExpired(*renewed);
        // No user means that the refresh signed the player out, and an unchanged token means that
        // it brought nothing; another try is not made in either case.
        if (!renewed || renewed->accessToken == user->accessToken)
            co_return;
        user = std::move(renewed);
    }
}

// The fiber check keeps a return to the foreground from starting a second refresh over one that is
// still waiting.
void GoogleExternalAccount::CheckLoginRefresh()
{
    if (storage->GetUser() && refreshFiber->IsTerminated())
        refreshFiber->Start(RefreshLogin());
}

Routine GoogleExternalAccount::RefreshLogin()
{
    const auto refresh = New<EnumeratorResult<GoogleRefreshResult>>();
    co_yield signin->RefreshLogin(refresh);

    switch (refresh->value.refreshState)
    {
    case GoogleRefreshState::Refreshed:
    {
        Log::Info(LogCategory, "Login session refreshed, updating user");
        // The answer may lack a user; the picture is then skipped and the empty value goes to
        // UpdateUser as it is.
        std::optional<GoogleUser> user = refresh->value.googleUser;
        if (user)
            user->pictureUrl = IdToken(user->accessToken).Picture().value_or("");
        storage->UpdateUser(std::move(user));
        storage->SetSessionValidity(true);
        break;
    }
    case GoogleRefreshState::Revoked:
    {
        // The player may have logged out while the answer was awaited; there is then nobody to
        // sign out and no event to raise.
        if (!storage->GetUser())
            break;
        // The plugin's result is dropped: with the grant gone, the stored user is removed even if
        // this logout fails, unlike in DoLogout.
        co_yield signin->Logout(ExternalLogoutOptions{}, New<EnumeratorResult<GoogleLogoutResult>>());
        storage->ResetUser();
        storage->SetSessionValidity(false);
        Log::Info(LogCategory, "Login session invalid, logging out...");
        // Raised last, so that listeners already find no user and no valid session.
        AccountLoggedOut.Raise();
        break;
    }
    // The user and the old token stay, which RefreshExpiredLogin recognizes by the unchanged
    // token.
    case GoogleRefreshState::Unknown: Log::Info(LogCategory, "Login session refresh failed, do nothing"); break;
    }
}

void RegisterGoogleSynchronizationTypes(TypeModule& module)
{
    RegisterGoogleUserType(module);
    GoogleSigninStorage::RegisterTypes(module);
}

foundation::SystemBuilder GoogleSynchronizationSystemBuilder()
{
    return [](Ref<IExternalAccountRegistry> registry, Ref<IGoogleSignin> signin,
              Ref<foundation::IApplicationLifeCycleEvents> lifeCycle) {
        using namespace runtime;
        // The account and the facade share this one storage, so the facade shows each login,
        // refresh and logout without being told.
        const auto storage = New<GoogleSigninStorage>(New<LocalStorageJSONObject<GoogleSigninStorage::StorageObject>>(
            New<EncryptedString>(New<PlayerPrefsSignedString>("GoogleSynchronization", "GoogleUserPersistence"))));
        const auto account = New<GoogleExternalAccount>(signin, storage, lifeCycle, New<Fiber>());
        registry->RegisterExternalAccount(account);
        return foundation::Publish<IGoogleSynchronizationFacade>(New<GoogleSynchronizationFacade>(storage));
    };
}

} // namespace fizzmere::accounts
