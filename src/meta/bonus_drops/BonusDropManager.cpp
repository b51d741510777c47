/*
 * Decides when a bonus drop may appear on the board, counts the collected ones and trades them for
 * a prize. The game screen counts moves with MarkMove, asks CanSpawnItem, and calls ResetMoves and
 * CollectDrop; the map calls TryShowPopup to offer the prize. The move count lives in the
 * persisted state, but the drops themselves are inventory items. ClaimPrize consumes them, and
 * until then a prize that is due holds back further drops.
 */
#include "meta/bonus_drops/BonusDropManager.h"

#include "board/boosters/BoosterManagerBase.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Time.h"
#include "level/data/MainProgressionManager.h"
#include "meta/bonus_drops/BonusDropRewardView.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/UserSettingsManager.h"
#include "runtime/collections/CollectionExtensions.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

using namespace player_state;

void BonusDropManager::RegisterTypes(TypeModule& module)
{
    module.Add<BonusDropManager>("BonusDropManager");
    module.Add<BonusDropConfig>("BonusDropConfig")
        .Attributes(runtime::ConfigProviderAttribute{"BonusDropConfig"})
        .Json("PresentsSpawnIntervalInMoves", &BonusDropConfig::spawnIntervalInMoves)
        .Json("PresentsRequiredForBonus", &BonusDropConfig::itemsRequiredForPrize)
        .Json("LevelRequiredForPresents", &BonusDropConfig::levelRequired)
        .Json("RewardPool", &BonusDropConfig::rewardPool);
    // The JSON keys are separate from the member names: a member can be renamed freely, but a
    // changed key no longer matches state saved under the old one.
    module.Add<PersistableState>("BonusDropManager.PersistableState")
        .Implements<IPersistableState>()
        .Attributes(SettingsProviderAttribute{"pr", false})
        .Json("se", &PersistableState::hasSeenExplanation)
        .Json("mo", &PersistableState::moves);
}

// Both rules give the same result whichever side is merged into the other: an explanation seen on
// either side stays seen, and move counts of 12 and 30 become 30. The last common state is not
// needed for this.
void BonusDropManager::PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*)
{
    hasSeenExplanation |= newest.hasSeenExplanation;
    moves = std::max(moves, newest.moves);
}

BonusDropManager::BonusDropManager(Dependencies dependencies)
    : with(std::move(dependencies)), state(UserSettingsManager::Get<PersistableState>())
{
    // Registration happens during construction, so the popup manager and the user settings must
    // both be available before this object is made.
    map::MapPopupManager::Instance()->RegisterPopupObject(this);
}

bool BonusDropManager::ArePresentsEnabled() const
{
    const auto config = with.config->Get();
    // Requiring at least one item matters because with zero PrizeAvailable would hold even without
    // any drops. The level is compared last, as finding it costs the most.
    return config->itemsRequiredForPrize >= 1 && config->spawnIntervalInMoves > 0 &&
           with.progression->GetFarthestUnlockedLevelHumanNumber() >= config->levelRequired;
}

int BonusDropManager::DropsCollected() const
{
    return with.inventory->GetAmount(InventoryItem::BonusDrop);
}

float BonusDropManager::NormalizedPrizeProgress() const
{
    const int required = DropsRequiredForPrize();
    // Returns 0 when nothing is required, to avoid dividing by zero. With 5 required, 7 drops give
    // 1.4.
    return required == 0 ? 0 : static_cast<float>(DropsCollected()) / static_cast<float>(required);
}

std::optional<ItemAmount> BonusDropManager::GetReward() const
{
    const auto config = with.config->Get();
    // This is the entry shown in advance; ClaimPrize draws at random and may give another one.
    return config->rewardPool.empty() ? std::nullopt : std::optional(config->rewardPool.front());
}

bool BonusDropManager::CanSpawnItem() const
{
    // The moves first: a piece falls in most frames of a cascade, and finding the farthest level costs far more. A
    // refill asks once for each piece that it makes, all in one frame, in which neither the configuration nor the
    // farthest level changes.
    if (state->moves < with.config->Get()->spawnIntervalInMoves)
        return false;
    // The frame is empty before the first call and so differs from any frame number, which forces
    // the first evaluation.
    if (const int frame = Time::FrameCount(); presentsEnabledFrame != frame)
    {
        presentsEnabled = ArePresentsEnabled();
        presentsEnabledFrame = frame;
    }
    // The prize is checked anew at each call, outside the cached value, because a drop can be
    // collected within the same frame.
    return presentsEnabled && !PrizeAvailable();
}

void BonusDropManager::ResetMoves()
{
    state->moves = 0;
    // MarkMove changes the count in memory only; the reset is also saved.
    with.settings->SaveLocalSettings();
}

void BonusDropManager::CollectDrop()
{
    with.inventory->Add(InventoryItem::BonusDrop, 1, "CollectDrop");
}

std::optional<ItemAmount> BonusDropManager::ClaimPrize()
{
    using namespace runtime::CollectionExtensions;
    const auto config = with.config->Get();
    // Checked before anything is changed, so a refused claim leaves the inventory as it was. It
    // also ensures that the random choice below has at least one entry.
    if (!PrizeAvailable() || config->rewardPool.empty())
        return std::nullopt;

    // Only boosters can be locked. Other items, and all items while there is no booster manager,
    // count as unlocked.
    const auto isLocked = [boosters = board::BoosterManagerBase::Instance()](const ItemAmount& entry) {
        return boosters && boosters->IsInventoryItemABooster(entry.itemId) &&
               !boosters->IsBoosterUnlocked(entry.itemId);
    };
    const auto unlocked = Filter(config->rewardPool, std::not_fn(isLocked));
    // If every entry is a locked booster, the draw falls back to the whole pool, so that enough
    // drops still buy something.
    const ItemAmount prize = GetRandom(unlocked.empty() ? config->rewardPool : unlocked);
    with.inventory->Add(prize.itemId, prize.amount, "ClaimBonusDropPrize");
    // Takes the price and not the whole stock: with 5 required and 7 collected, 2 remain towards
    // the next prize.
    with.inventory->Consume(InventoryItem::BonusDrop, config->itemsRequiredForPrize, "ClaimBonusDropPrize");
    return prize;
}

void BonusDropManager::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    // GetReward is empty when the pool is, and ClaimPrize would then give nothing, so no popup is
    // offered.
    if (ArePresentsEnabled() && PrizeAvailable() && GetReward())
        popupFlow.AddPopup(ShowPrizePopup());
}

Routine BonusDropManager::ShowPrizePopup()
{
    // The flag starts as false and is shared with the callback, so it stays valid even if the view
    // calls back after this routine is gone.
    const auto finished = std::make_shared<bool>();
    const auto view = ui::UIViewManager::Instance()->ShowView<BonusDropRewardView>(
        {Any(BonusDropRewardView::Params{[finished] { *finished = true; }})});
    // A closed view ends the wait only if nothing was claimed. After a claim the routine waits on
    // for the callback, even if the view has closed by then.
    while (!*finished && !(view->HasClosed() && !view->View()->Claimed()))
        co_yield NextFrame;
}

} // namespace fizzmere::meta
