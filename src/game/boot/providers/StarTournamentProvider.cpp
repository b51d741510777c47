/*
 * Connects the star tournament to the rest of the game in both directions. Incoming game events
 * are filtered down to level starts and ends, turned into main-map level proxies and raised again
 * as the tournament's own events. In the other direction the tournament asks for views, which are
 * routines that end once the player has closed what was shown, and for map buttons, star counts
 * and notification text. The same helper turns an index into a level for both the events and the
 * star counts, so the two agree on which level is meant.
 */
#include "game/boot/providers/StarTournamentProvider.h"

#include "board/session/GameEventManager.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/text/Numbers.h"
#include "device/session/GameSessionManager.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "events/star_tournament/views/StarTournamentLeaderboardView.h"
#include "level/data/LevelProxy.h"
#include "map/MainMapButtonsView.h"
#include "map/MapIdentifier.h"
#include "meta/notifications/NotificationManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/dialogs/MessageBoxView.h"
#include "popups/rewards/StarTournamentRewardView.h"
#include "popups/rewards/StarTournamentStartView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

namespace {

// The index is wrapped in a one-element list and is always taken as a level of the main map.
level::LevelProxy GetLevelProxyForEvent(int levelIndex)
{
    return level::LevelProxy(map::MapIdentifier::Main, {levelIndex});
}

} // namespace

// Just the view manager is kept; the other two are needed only for subscribing. The session
// manager may be null, in which case OnNewSessionStarted is never raised from here, while the game
// event manager must exist.
StarTournamentProvider::StarTournamentProvider(Ref<board::IGameEventManager> gameEventManager,
                                               Ref<device::IGameSessionManager> gameSessionManager,
                                               Ref<ui::UIViewManager> viewManager)
    : viewManager(std::move(viewManager))
{
    gameEventManager->OnGameEvent.Subscribe(this, &StarTournamentProvider::OnGameEvent);
    if (gameSessionManager)
        gameSessionManager->NewSessionStarted.Subscribe(this, [this] { OnNewSessionStarted.Raise(); });
}

Ref<events::StarTournamentManager> StarTournamentProvider::Manager()
{
    return events::StarTournamentManager::Find();
}

void StarTournamentProvider::OnGameEvent(const board::GameEvent& gameEvent)
{
    if (gameEvent.type != board::GameEventType::LevelStarted && gameEvent.type != board::GameEventType::LevelEnded)
        return;
    // TryGet gives null when the event's context holds no int. Such an event names no level by
    // index and is dropped.
    const int* index = gameEvent.context.TryGet<int>();
    if (!index)
        return;
    const level::LevelProxy level = GetLevelProxyForEvent(*index);
    // The filter above let through two types only, so the else branch means LevelEnded.
    if (gameEvent.type == board::GameEventType::LevelStarted)
        OnLevelStarted.Raise(level);
    else
        OnLevelCompleted.Raise(level);
}

// Waits for up to two views in turn. If the first closes with another view's state as its result,
// the routine goes on until that one has closed too; with any other result it ends at once.
Routine StarTournamentProvider::ShowStarTournamentStartedView(bool isReminder)
{
    const auto view = viewManager->ShowView<popups::StarTournamentStartView>({Any(isReminder)});
    co_yield view->WaitForClose();
    // At the first announcement the button closes the view with the leaderboard it opened.
    if (auto* next = view->ClosingResult().TryGet<ui::UIViewState>())
        co_yield Ref<ui::UIViewState>(next)->WaitForClose();
}

Routine StarTournamentProvider::ShowStarTournamentEndedViewForOld(events::OldStartTournamentInfo info)
{
    // The reward must hold at least one item, because front() has no defined result on an empty
    // list.
    const int amount = info.rewardForOldTournament.items.front().amount;
    // The coins are added before the box appears, so the payment does not depend on the player
    // closing it. For rank 2 and an amount of 500, the message names place 2 and 500 coins.
    player_state::InventoryManager::Instance()->AddCoins(amount, "OldInstanceOfStarTournament");
    const auto box = viewManager->ShowView<popups::MessageBoxView>(
        {Any(L::Get("Congratulations!")),
         Any(Format(L::Get("You took a {0} place at previous Star Tournament and won {1} coins"),
                    info.rewardForOldTournament.rank, amount)),
         Any(L::Get("Ok"))});
    co_yield box->WaitForClose();
}

// With a reward, the paid callback is handed to the reward view. Without one, the leaderboard is
// shown instead and the callback is dropped uncalled.
Routine StarTournamentProvider::ShowStarTournamentEndedView(std::optional<events::StarTournamentConfig::Reward> reward,
                                                            Ref<liveops::FeatureData>, std::function<void()> paid)
{
    if (reward)
    {
        co_yield viewManager
            ->ShowView<popups::StarTournamentRewardView>(
                {Any(*reward), Any(popups::StarTournamentRewardView::PaidAction(std::move(paid)))})
            ->WaitForClose();
        // Leaves here so that the leaderboard does not follow the reward view.
        co_return;
    }
    co_yield ShowLeaderboard();
}

Routine StarTournamentProvider::ShowLeaderboard()
{
    co_yield viewManager->ShowView<events::StarTournamentLeaderboardView>({Any(Manager())})->WaitForClose();
}

// Null when the main map's buttons view cannot be found or its area is gone, so callers have to
// check the result.
Ref<map::SideButtonsArea> StarTournamentProvider::GetSideButtonsArea()
{
    const auto buttons = viewManager->FindView<map::MainMapButtonsView>().Lock();
    return buttons ? buttons->ButtonsArea().Lock() : nullptr;
}

Ref<SceneObject> StarTournamentProvider::GetStarTemplate()
{
    return Resources::Load<SceneObject>("StarTournament/Star");
}

int StarTournamentProvider::GetStarsForLevel(int levelIndex)
{
    return GetLevelProxyForEvent(levelIndex).Stars();
}

std::string StarTournamentProvider::GetTextForNotification(TimeSpan timeLeft,
                                                           const Ref<liveops::ActivatedFeatureInstanceData>&)
{
    // Part hours stay as a fraction: 2 hours 30 minutes reads as 2.5.
    const std::string text =
        Format(L::Get("There are only {0} hours left of the Star Tournament!"), ShortestText(timeLeft.TotalHours()));
    // The greeting is optional: without a notification manager the plain text is returned.
    const auto notifications = meta::NotificationManager::Instance();
    return notifications ? notifications->TryAddGreetingWithName(text) : text;
}

} // namespace fizzmere::game
