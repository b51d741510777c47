#include "accounts/account/IAccount.h"
#include "accounts/external/ExternalAccountRepository.h"
#include "core/Error.h"
#include "engine/scene/Scene.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/Fiber.h"
#include "game/boot/Boot.h"
#include "popups/highscores/HighscoreCell.h"
#include "popups/highscores/HighscorePanel.h"
#include "tests/support/TestExternalAccount.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "ui/panels/UIListPanel.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

using foundation::ManagerRepository;

/// The stand-in for the Google provider, registered at the first sign-in of a run.
Ref<TestExternalAccount> provider;

/// Logs in through a stand-in provider that always agrees, as the test account of the tests does.
void SignIn(Driver& driver, const Arguments&)
{
    if (!provider)
    {
        const Weak<game::Boot> boot = Scene::FindComponent<game::Boot>();
        if (!boot)
            throw Error("The game has not booted");
        provider = New<TestExternalAccount>("google");
        boot->GetBuildResult<accounts::IExternalAccountRegistry>()->RegisterExternalAccount(provider);
    }
    const auto account = ManagerRepository::Get<accounts::IAccount>();
    if (account->HasValidCloudUser())
        return;
    const auto result = New<EnumeratorResult<bool>>();
    const auto login = New<Fiber>(account->DoLogin(provider->AccountType(), result));
    WaitForBackend(driver, [&] { return login->IsTerminated(); }, "the login to end");
    if (!result->value || !account->HasValidCloudUser())
        throw Error(ErrorKind::InvalidOperation, "The login failed");
}

/// The cells of the highscore panels on the screen in order: "NAME=POINTS", or "invite".
std::vector<std::string> ShownHighscores()
{
    std::vector<std::string> cells;
    for (const Weak<popups::HighscorePanel>& panel : Scene::FindComponents<popups::HighscorePanel>())
        for (const Weak<SceneObject>& child : panel->Owner()->GetComponent<ui::UIListPanel>()->ScrollRoot()->Children())
        {
            const Weak<popups::HighscoreCell> cell = child->GetComponent<popups::HighscoreCell>();
            cells.push_back(cell ? fmt::format("{}={}", cell->Name(), cell->Score().score) : "invite");
        }
    return cells;
}

void PrintHighscores(Driver&, const Arguments&)
{
    const std::vector<std::string> cells = ShownHighscores();
    fmt::print("{}\n", cells.empty() ? "none" : fmt::format("{}", fmt::join(cells, " ")));
}

/// Waits a while for the name, since the panel fills from the backend.
void ExpectHighscore(Driver& driver, const Arguments& arguments)
{
    const std::string& name = arguments.Text(1);
    WaitForBackend(
        driver,
        [&] {
            return std::ranges::any_of(ShownHighscores(),
                                       [&](const std::string& cell) { return cell.starts_with(name + "="); });
        },
        fmt::format("a highscore of {}", name));
}

constexpr Command commands[] = {
    {"sign-in", SignIn},
    {"print highscores", PrintHighscores},
    {"expect highscore NAME", ExpectHighscore},
};

} // namespace

std::span<const Command> LeaderboardCommands()
{
    return commands;
}

} // namespace fizzmere::drive
