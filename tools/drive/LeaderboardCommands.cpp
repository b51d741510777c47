/*
 * Reads the highscore rows off the screen as plain text and serves two driver commands with it:
 * one prints the rows, the other polls them until a given name turns up. Both go through
 * ShownHighscores, which walks the scene anew on each call, so no result is kept between commands
 * and a row that arrives late is seen by the next poll.
 */
#include "core/Error.h"
#include "engine/scene/Scene.h"
#include "popups/highscores/HighscoreCell.h"
#include "popups/highscores/HighscorePanel.h"
#include "tools/drive/Command.h"
#include "tools/drive/Driver.h"
#include "ui/panels/UIListPanel.h"

#include <fmt/format.h>

namespace fizzmere::drive {

namespace {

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
    // A missing panel and a panel without rows both print "none".
    fmt::print("{}\n", cells.empty() ? "none" : fmt::format("{}", fmt::join(cells, " ")));
}

/// Waits a while for the name, since the panel fills from the backend.
void ExpectHighscore(Driver& driver, const Arguments& arguments)
{
    const std::string& name = arguments.Text(1);
    WaitForBackend(
        driver,
        [&] {
            // The "=" makes the whole name count: for "Ann", the cell "Ann=120" matches and
            // "Anna=90" does not.
            return std::ranges::any_of(ShownHighscores(),
                                       [&](const std::string& cell) { return cell.starts_with(name + "="); });
        },
        fmt::format("a highscore of {}", name));
}

constexpr Command commands[] = {
    {"print highscores", PrintHighscores},
    {"expect highscore NAME", ExpectHighscore},
};

} // namespace

std::span<const Command> LeaderboardCommands()
{
    return commands;
}

} // namespace fizzmere::drive
