/*
 * Builds leaderboard entries, hands them to the cloud manager as a complete backend state, and
 * wraps unlocking, fibers and message boxes for the tournament tests. Entries from Mine and Other
 * go to Install, which stamps them with the current time, so the ends and closes offsets count in
 * seconds from that call.
 */
#include "tests/events/tournament/TournamentTest.h"

#include "foundation/fibers/Fiber.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/dialogs/MessageBoxView.h"
#include "tests/support/ViewTest.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::events {

TournamentCloudManager::Entry TournamentTest::Mine(std::vector<int> points)
{
    Entry entry{.deviceId = DeviceId()};
    for (std::size_t dot = 0; dot < points.size(); ++dot)
        if (points[dot] > 0)
            entry.scores.insert_or_assign(std::to_string(dot), points[dot]);
    return entry;
}

TournamentCloudManager::Entry TournamentTest::Other(std::string deviceId, std::map<int, int> points)
{
    Entry entry{.deviceId = std::move(deviceId)};
    for (const auto& [dot, score] : points)
        entry.scores.insert_or_assign(std::to_string(dot), score);
    return entry;
}

void TournamentTest::Install(std::vector<Entry> entries, std::int64_t tournamentId, int ends, int closes,
                             TournamentCloudManager::PresentResult presented)
{
    // The period is fixed at 7, which selects the second group of levels.
    Cloud().UpdateTournamentState(std::move(entries), std::nullopt, 7, tournamentId, ends, closes,
                                  fizzmere::Clock::UtcNow(), presented);
}

void TournamentTest::UnlockUpTo(int humanNumber)
{
    // The argument counts from 0 and names the last level to complete: for 8 it is 6, the level
    // numbered 7, whose completion opens level 8. A number below 2 would make it negative.
    level::MainProgressionManager::Instance()->Developer_CompleteLevels(humanNumber - 2, 1, false);
}

int TournamentTest::Amount(const std::string& item)
{
    return player_state::InventoryManager::Instance()->GetAmount(item);
}

Ref<Fiber> TournamentTest::Run(Routine routine)
{
    return New<Fiber>(std::move(routine));
}

std::string TournamentTest::MessageShown()
{
    SettleViews();
    const Weak<popups::MessageBoxView> box = ui::UIViewManager::Instance()->FindView<popups::MessageBoxView>();
    if (!box)
        return {};
    return box->Owner()->FindDescendant("Message")->GetComponentInChildren<ui::UILabel>()->Text();
}

void TournamentTest::TapButton(int number)
{
    Tap(fmt::format("MessageBoxView/Button{}", number));
    SettleViews();
}

} // namespace fizzmere::events
