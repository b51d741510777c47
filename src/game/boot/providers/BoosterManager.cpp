/*
 * Hands out boosters when the player reaches the level that unlocks them. TryShowPopup queues one
 * ShowPopup routine for each matching booster, and that routine marks the booster, shows its view
 * if it needs one, adds the amount to the inventory and ends when the view is done.
 */
#include "game/boot/providers/BoosterManager.h"

#include "board/boosters/BoosterViews.h"
#include "board/boosters/FZBoosterMetaData.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/boot/providers/ProgressionProviders.h"
#include "player_state/inventory/InventoryManager.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

using board::BoosterUnlockedView;

BoosterManager::BoosterManager() : BoosterManagerBase(New<PlayerStateProvider>()) {}

void BoosterManager::TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow)
{
    for (const Ref<player_state::BoosterMetaData>& booster : AllBoosters())
    {
        // An exact match, so a level that is skipped queues nothing for its boosters. Two boosters
        // with the same level get a popup each.
        if (booster->unlockAtLevelIndex == unlockedLevelIndex)
            popupFlow.AddPopup(ShowPopup(booster->Id()));
    }
}

Routine BoosterManager::ShowPopup(InventoryItem boosterId)
{
    const auto configuration = foundation::ManagerRepository::Get<runtime::IConfigurationManager>();
    // An amount of 0 or less ends the routine before the booster is marked, shown or added.
    const int amount = configuration->GetConfig<board::BoosterConfig>()->GetUnlockAmount(boosterId.value);
    if (amount < 1)
        co_return;
    MarkBoosterToGetAttention(boosterId, true);

    // The level-start popup introduces the pre-game boosters itself.
    const auto isComplete = std::make_shared<bool>(board::FZBoosterMetaData::Of(boosterId)->preGame);
    // A pre-game booster starts out complete, so it skips the view and the wait below but is still
    // marked and added.
    if (!*isComplete)
    {
        // The callback shares ownership of the flag, which therefore stays valid for whichever of
        // the view and the routine lasts longer.
        const BoosterUnlockedView::BoosterUnlockedViewParameters unlock{
            boosterId, {{boosterId, amount}}, [isComplete] { *isComplete = true; }};
        ui::UIViewManager::Instance()->ShowView<BoosterUnlockedView>({Any(unlock)});
    }

    // Added before the wait, so the player owns the booster while the view is still open.
    player_state::InventoryManager::Instance()->Add(boosterId, amount, "booster unlocked");
    while (!*isComplete)
        co_yield NextFrame;
}

} // namespace fizzmere::game
