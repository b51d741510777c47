/*
 * Shows the challenge's views, grants its rewards and writes its reminder text with the services
 * that the base class holds. The view routines finish when their view has closed, while the switch
 * to the challenge's map returns at once. Both start routines go through ShowStartInfo, which
 * hands the answer back in the caller's result object.
 */
#include "game/boot/providers/OneLifeChallengeProvider.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "meta/notifications/NotificationManager.h"
#include "meta/one_life_challenge/OneLifeChallengeLevelResultView.h"
#include "meta/one_life_challenge/OneLifeChallengeMapView.h"
#include "meta/one_life_challenge/OneLifeChallengeRewardView.h"
#include "meta/one_life_challenge/OneLifeChallengeStartInfoView.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/dialogs/MessageBoxView.h"
#include "runtime/configuration/ConfigGetter.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

namespace fizzmere::game {

// The base takes the notification manager before the view manager, the other way round from here.
OneLifeChallengeProvider::OneLifeChallengeProvider(
    Ref<player_state::IInventoryManager> inventoryManager, Ref<ui::UIViewManager> viewManager,
    Ref<meta::NotificationManager> notificationManager, Ref<RiroraVava::IUserSettings> userSettings,
    Ref<runtime::IConfigGetter<events::OneLifeChallengeConfig>> configGetter)
    : MapEventProvider(std::move(inventoryManager), std::move(notificationManager), std::move(viewManager),
                       std::move(userSettings), std::move(configGetter))
{}

Routine OneLifeChallengeProvider::ClaimReward()
{
    // Config returns a copy, which the loop keeps alive until it ends. Without a configuration the
    // rewards are those of a default one.
    for (const player_state::ItemAmount& reward : Config().rewards)
        inventoryManager->Add(reward.itemId, reward.amount, "OneLifeChallengeReward", "", "");
    co_yield viewManager->ShowView<meta::OneLifeChallengeRewardView>()->WaitForClose();
}

Routine OneLifeChallengeProvider::ShowLevelResultView()
{
    co_yield viewManager->ShowView<meta::OneLifeChallengeLevelResultView>()->WaitForClose();
}

std::string OneLifeChallengeProvider::GetNotificationText(TimeSpan timeLeft,
                                                          const Ref<liveops::ActivatedFeatureInstanceData>&)
{
    // The hours in the shortest form that reads back the same, as 1.5 or 2, whatever the locale.
    const std::string message =
        Format(L::Get("There are only {0} hours left of the Wafer Heist!"), fmt::format("{}", timeLeft.TotalHours()));
    // Ninety minutes left gives "There are only 1.5 hours left of the Wafer Heist!" before the
    // greeting is tried. The provider must have been given a notification manager.
    return notificationManager->TryAddGreetingWithName(message);
}

void OneLifeChallengeProvider::SwitchToFeatureMapView()
{
    viewManager->FadeAndSwitchView<meta::OneLifeChallengeMapView>();
}

Routine OneLifeChallengeProvider::ShowFeatureEndedView()
{
    co_yield viewManager
        ->ShowView<popups::MessageBoxView>(
            {L::Get("Wafer Heist"), L::Get("The Wafer Heist is over! Better luck next time!"), L::Get("Ok")})
        ->WaitForClose();
}

Routine OneLifeChallengeProvider::ShowFeatureStartView(Ref<EnumeratorResult<bool>> viewClosingResult)
{
    co_yield ShowStartInfo(false, viewClosingResult);
}

Routine OneLifeChallengeProvider::ShowFeatureStartSessionView(Ref<EnumeratorResult<bool>> viewClosingResult)
{
    co_yield ShowStartInfo(true, viewClosingResult);
}

Routine OneLifeChallengeProvider::ShowStartInfo(bool continuing, Ref<EnumeratorResult<bool>> viewClosingResult)
{
    // Kept in a variable because the view is asked how it closed after the wait.
    const auto view = viewManager->ShowView<meta::OneLifeChallengeStartInfoView>({Any(continuing)});
    co_yield view->WaitForClose();
    // Written only after the view has closed: if the routine is stopped earlier, the caller's
    // value stays as it was. A close with a result other than 1 gives false.
    viewClosingResult->value = view->ClosedWith(1);
}

} // namespace fizzmere::game
