#include "accounts/account/IAccount.h"
#include "core/Error.h"
#include "core/text/Text.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberCtrl.h"
#include "platform/oauth/OAuthPlugin.h"
#include "player_state/settings/UserSettingsManager.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

using platform::AccountChoice;
using platform::OAuthPlugin;

void Approve(Driver&, const Arguments& arguments)
{
    const std::vector<std::string> name(arguments.words.begin() + 1, arguments.words.end());
    OAuthPlugin::Instance().SetNextAnswer(
        {AccountChoice::Approve, name.empty() ? platform::AccountChooserAnswer().person : Join(name, " ")});
}

/// The account type of the player who is signed in with a provider and the backend, or "none".
std::string SignedInType()
{
    const auto account = foundation::ManagerRepository::Get<accounts::IAccount>();
    const std::optional<accounts::ExternalUser> user = account->GetExternalUser();
    return account->IsUserLoggedIn() && user ? user->accountType : "none";
}

void ExpectSignedIn(Driver& driver, const Arguments& arguments)
{
    const std::string& type = arguments.Text(1);
    WaitForBackend(driver, [&] { return SignedInType() == type; }, fmt::format("the player signed in as {}", type));
}

/// Signs in with Google as the named person, as the settings' sign-in does once the player has chosen Google, without
/// its views, and waits until the backend knows them and the cloud holds their progress.
void SignInNow(Driver& driver, const Arguments& arguments)
{
    Approve(driver, arguments);
    const auto account = foundation::ManagerRepository::Get<accounts::IAccount>();
    FiberCtrl::Pool().Run(account->DoLogin("google", New<EnumeratorResult<bool>>()));
    WaitForBackend(
        driver,
        [] {
            const Weak<player_state::UserSettingsManager> settings = player_state::UserSettingsManager::Instance();
            return SignedInType() == "google" && settings && settings->CloudCopy().has_value();
        },
        "the player signed in with their progress in the cloud");
}

constexpr Command commands[] = {
    {"sign-in now [NAME]...", SignInNow},
    {"sign-in approve [NAME]...", Approve},
    {"sign-in cancel",
     [](Driver&, const Arguments&) { OAuthPlugin::Instance().SetNextAnswer({AccountChoice::Cancel}); }},
    {"sign-in refuse",
     [](Driver&, const Arguments&) { OAuthPlugin::Instance().SetNextAnswer({AccountChoice::Refuse}); }},
    {"expect signed-in TYPE", ExpectSignedIn},
};

} // namespace

std::span<const Command> SignInCommands()
{
    return commands;
}

} // namespace fizzmere::drive
