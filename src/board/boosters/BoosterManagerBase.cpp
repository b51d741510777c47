/*
 * Works out which boosters are unlocked by comparing the unlockAtLevelIndex in their definitions
 * with the player's progress. Amounts and definitions are read from InventoryManager on request,
 * so no copy here can go stale. The only thing it saves is which boosters are marked for
 * attention, and that goes into the local user settings.
 */
#include "board/boosters/BoosterManagerBase.h"

#include "core/types/TypeRegistry.h"
#include "engine/time/Random.h"
#include "game/boot/RiroraVava.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/inventory/InventoryState.h"
#include "player_state/settings/UserSettingsManager.h"
#include "runtime/configuration/ConfigGetter.h"

#include <algorithm>

namespace fizzmere::board {

using namespace player_state;

namespace {

Weak<BoosterManagerBase>& InstanceSlot()
{
    // Allocated on first use and never deleted, so the slot can still be read while other statics
    // are destroyed at exit.
    static auto& instance = *new Weak<BoosterManagerBase>;
    return instance;
}

// Comes back null for an item without booster data, which is how IsInventoryItemABooster tells
// them apart.
Ref<BoosterMetaData> DefinitionOf(const InventoryItem& id)
{
    return InventoryManager::Instance()->GetMetaData<BoosterMetaData>(id);
}

} // namespace

int BoosterConfig::GetUnlockAmount(std::string_view boosterId) const
{
    // If an id is listed twice, the first entry counts.
    const auto entry = std::ranges::find(unlockAmounts, boosterId, &UnlockAmount::boosterId);
    return entry != unlockAmounts.end() ? entry->amount : 0;
}

void BoosterManagerBase::RegisterTypes(TypeModule& module)
{
    module.Add<BoosterConfig::UnlockAmount>("BoosterConfig.UnlockAmount")
        .Json("BoosterId", &BoosterConfig::UnlockAmount::boosterId)
        .Json("Amount", &BoosterConfig::UnlockAmount::amount);
    module.Add<BoosterConfig>("BoosterConfig")
        .Attributes(runtime::ConfigProviderAttribute{"BoosterConfig"})
        .Json("UnlockAmounts", &BoosterConfig::unlockAmounts);
}

BoosterManagerBase::BoosterManagerBase(Ref<game::IPlayerState> playerState) : playerState(std::move(playerState))
{
    // A manager made later takes the slot over from the earlier one.
    InstanceSlot() = this;
}

Weak<BoosterManagerBase> BoosterManagerBase::Instance()
{
    return InstanceSlot();
}

std::vector<Ref<BoosterMetaData>> BoosterManagerBase::AllBoosters()
{
    return InventoryManager::Instance()->GetAllMetaDataOf<BoosterMetaData>();
}

int BoosterManagerBase::GetNumberOfBoosters(const InventoryItem& id) const
{
    return id == InventoryItem::None ? 0 : InventoryManager::Instance()->GetAmount(id);
}

bool BoosterManagerBase::IsInventoryItemABooster(const InventoryItem& item) const
{
    return static_cast<bool>(DefinitionOf(item));
}

bool BoosterManagerBase::IsBoosterUnlocked(const InventoryItem& boosterId) const
{
    return IsBoosterUnlocked(boosterId, playerState->FarthestUnlockedLevelIndex());
}

bool BoosterManagerBase::IsBoosterUnlocked(const InventoryItem& boosterId, int atMainLevelIndex) const
{
    // The unlocking level itself counts: with unlockAtLevelIndex 5, index 4 is still locked and 5
    // is not.
    return atMainLevelIndex >= DefinitionOf(boosterId)->unlockAtLevelIndex;
}

bool BoosterManagerBase::IsBoosterUnlockedAtLevelIndex(const InventoryItem& boosterId, int atMainLevelIndex) const
{
    return atMainLevelIndex == DefinitionOf(boosterId)->unlockAtLevelIndex;
}

std::vector<InventoryItem> BoosterManagerBase::GetUnlockedBoosters() const
{
    std::vector<InventoryItem> unlocked;
    for (const Ref<BoosterMetaData>& booster : AllBoosters())
    {
        if (booster->unlockAtLevelIndex > 0 && IsBoosterUnlocked(booster->Id()))
            unlocked.emplace_back(booster->Id());
    }
    return unlocked;
}

std::vector<InventoryItem>
BoosterManagerBase::GetUnlockedBoostersFromWantedList(const std::vector<InventoryItem>& wantedList,
                                                      int numberOfBoostersToGive) const
{
    // Keeps the order of the wanted list, and is not cut down: three unlocked boosters come back
    // as three even when two were asked for.
    std::vector<InventoryItem> given = wantedList;
    std::erase_if(given, [this](const InventoryItem& booster) { return !IsBoosterUnlocked(booster); });

    // Fixed before the filling starts, so the random picks come from the unlocked ones and not
    // from the repeats added after them.
    const int unlocked = static_cast<int>(given.size());
    // With A and B unlocked out of A, B, C and 4 to give, two more are drawn from A and B. With
    // none unlocked, A is given 4 times although it is locked. An empty wanted list gives nothing,
    // which also keeps front() from being called on it.
    while (!wantedList.empty() && std::ssize(given) < numberOfBoostersToGive)
        given.push_back(unlocked > 0 ? At(given, Random::Range(0, unlocked)) : wantedList.front());
    return given;
}

void BoosterManagerBase::MarkBoosterToGetAttention(const InventoryItem& id, bool mark)
{
    auto& marks = UserSettingsManager::Get<BoosterManagerPersistableState>()->needAttention;
    // Only the presence of the key counts for IsBoosterNeedingAttention, so unmarking erases the
    // entry instead of setting it to 0.
    if (mark)
        marks[id.value] = 1;
    else
        marks.erase(id.value);
    // Saved on each call, even when the mark was already as wanted.
    UserSettingsManager::Instance()->SaveLocalSettings();
}

bool BoosterManagerBase::IsBoosterNeedingAttention(const InventoryItem& id) const
{
    return UserSettingsManager::Get<BoosterManagerPersistableState>()->needAttention.contains(id.value);
}

} // namespace fizzmere::board
