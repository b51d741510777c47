/*
 * Gives the treasure hunt its rewards, texts and views on top of the shared map event provider.
 * Claiming first puts the items into the inventory and then shows the reward view. The start popup
 * and the session popup are one view opened with a different flag, and both report how the player
 * closed it through a result object supplied by the caller. Apart from the switch to the map, the
 * view methods are routines that end when their view has closed.
 */
#include "game/boot/providers/TreasureHuntProvider.h"

#include "content/localization/L.h"
#include "core/text/Format.h"
#include "events/treasure_hunt/TreasureHuntMapView.h"
#include "events/treasure_hunt/TreasureHuntRewardInfoView.h"
#include "events/treasure_hunt/TreasureHuntRewardView.h"
#include "meta/notifications/NotificationManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/dialogs/MessageBoxView.h"
#include "runtime/configuration/ConfigGetter.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

namespace fizzmere::game {

// Hands all five dependencies on to the base and adds no setup of its own.
TreasureHuntProvider::TreasureHuntProvider(Ref<player_state::IInventoryManager> inventoryManager,
                                           Ref<meta::NotificationManager> notificationManager,
                                           Ref<ui::UIViewManager> viewManager,
                                           Ref<RiroraVava::IUserSettings> userSettings,
                                           Ref<runtime::IConfigGetter<events::TreasureHuntConfig>> configGetter)
    : MapEventProvider(std::move(inventoryManager), std::move(notificationManager), std::move(viewManager),
                       std::move(userSettings), std::move(configGetter))
{}

Routine TreasureHuntProvider::ClaimReward(std::vector<player_state::ItemAmount> rewards)
{
    // Everything is granted before the view opens, so closing it early loses nothing. Entries are
    // added one by one: two entries of the same item with 1 and 2 add 3 in total.
    for (const player_state::ItemAmount& reward : rewards)
        inventoryManager->Add(reward.itemId, reward.amount, "TreasureHuntReward", "", "");
    // The view gets no arguments, so the rewards are not passed to it here.
    co_yield viewManager->ShowView<events::TreasureHuntRewardView>()->WaitForClose();
}

std::string TreasureHuntProvider::GetNotificationText(TimeSpan timeLeft,
                                                      const Ref<liveops::ActivatedFeatureInstanceData>&)
{
    // The hours in the shortest form that reads back the same, as 1.5 or 2, whatever the locale.
    const std::string message =
        Format(L::Get("There is only {0} hours left of the Treasure Hunt!"), fmt::format("{}", timeLeft.TotalHours()));
    return notificationManager->TryAddGreetingWithName(message);
}

// Not a routine: it starts the fade and returns without waiting for the map to appear.
void TreasureHuntProvider::SwitchToFeatureMapView()
{
    viewManager->FadeAndSwitchView<events::TreasureHuntMapView>();
}

Routine TreasureHuntProvider::ShowFeatureEndedView()
{
    co_yield viewManager
        ->ShowView<popups::MessageBoxView>(
            {L::Get("Treasure Hunt"), L::Get("The Treasure Hunt is over! Better luck next time!"), L::Get("Ok")})
        ->WaitForClose();
}

// Passes false for the popup that announces the event, where ShowFeatureStartSessionView passes
// true.
Routine TreasureHuntProvider::ShowFeatureStartView(Ref<EnumeratorResult<bool>> viewClosingResult)
{
    co_yield ShowRewardInfo(false, viewClosingResult);
}

Routine TreasureHuntProvider::ShowFeatureStartSessionView(Ref<EnumeratorResult<bool>> viewClosingResult)
{
    co_yield ShowRewardInfo(true, viewClosingResult);
}

// The caller must supply a result object and read it only after this routine has ended, as it is
// not written before then.
Routine TreasureHuntProvider::ShowRewardInfo(bool startSessionPopup, Ref<EnumeratorResult<bool>> viewClosingResult)
{
    const auto view = viewManager->ShowView<events::TreasureHuntRewardInfoView>({Any(startSessionPopup)});
    co_yield view->WaitForClose();
    // The view reference is kept across the wait because its closing result is known only now. The
    // value becomes true if the view closed with result 1, and false otherwise.
    viewClosingResult->value = view->ClosedWith(1);
}

} // namespace fizzmere::game
