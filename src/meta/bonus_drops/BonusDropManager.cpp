#include "meta/bonus_drops/BonusDropManager.h"

#include "core/types/TypeRegistry.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/UserSettingsManager.h"
#include "runtime/collections/CollectionExtensions.h"

namespace fizzmere::meta {

using namespace player_state;

void BonusDropManager::RegisterTypes(TypeModule& module)
{
    module.Add<BonusDropConfig>("BonusDropConfig")
        .Attributes(runtime::ConfigProviderAttribute{"BonusDropConfig"})
        .Json("PresentsSpawnIntervalInMoves", &BonusDropConfig::spawnIntervalInMoves)
        .Json("PresentsRequiredForBonus", &BonusDropConfig::itemsRequiredForPrize)
        .Json("LevelRequiredForPresents", &BonusDropConfig::levelRequired)
        .Json("RewardPool", &BonusDropConfig::rewardPool);
    module.Add<PersistableState>("BonusDropManager.PersistableState")
        .Implements<IPersistableState>()
        .Attributes(SettingsProviderAttribute{"pr", false})
        .Json("se", &PersistableState::hasSeenExplanation)
        .Json("mo", &PersistableState::moves);
}

void BonusDropManager::PersistableState::MergeFromOther(const PersistableState& newest, const PersistableState*)
{
    hasSeenExplanation |= newest.hasSeenExplanation;
    moves = std::max(moves, newest.moves);
}

BonusDropManager::BonusDropManager(Dependencies dependencies)
    : with(std::move(dependencies)), state(UserSettingsManager::Get<PersistableState>())
{
    // TODO(reward-views): register as a map popup that shows the BonusDropRewardView while a prize can be claimed.
}

bool BonusDropManager::ArePresentsEnabled() const
{
    const auto config = with.config->Get();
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
    return required == 0 ? 0 : static_cast<float>(DropsCollected()) / static_cast<float>(required);
}

std::optional<ItemAmount> BonusDropManager::GetReward() const
{
    const auto config = with.config->Get();
    return config->rewardPool.empty() ? std::nullopt : std::optional(config->rewardPool.front());
}

bool BonusDropManager::CanSpawnItem() const
{
    return ArePresentsEnabled() && state->moves >= with.config->Get()->spawnIntervalInMoves && !PrizeAvailable();
}

void BonusDropManager::ResetMoves()
{
    state->moves = 0;
    with.settings->SaveLocalSettings();
}

void BonusDropManager::CollectDrop()
{
    with.inventory->Add(InventoryItem::BonusDrop, 1, "CollectDrop");
}

std::optional<ItemAmount> BonusDropManager::ClaimPrize(const std::function<bool(const std::string&)>& isLocked)
{
    using namespace runtime::CollectionExtensions;
    const auto config = with.config->Get();
    if (!PrizeAvailable() || config->rewardPool.empty())
        return std::nullopt;

    const auto unlocked = Filter(config->rewardPool, [&](const ItemAmount& entry) { return !isLocked(entry.itemId); });
    const ItemAmount prize = GetRandom(unlocked.empty() ? config->rewardPool : unlocked);
    with.inventory->Add(prize.itemId, prize.amount, "ClaimBonusDropPrize");
    with.inventory->Consume(InventoryItem::BonusDrop, config->itemsRequiredForPrize, "ClaimBonusDropPrize");
    return prize;
}

} // namespace fizzmere::meta
