/*
 * Carries a claimed support gift from the listener to the place where the player owns it. The
 * listener turns the items into amounts and starts a fiber, in which AttachmentClaimer asks the
 * registry who takes what and runs those claimers in turn. The inventory claimer shows the reward
 * view and adds the items after it has closed; the level claimer completes main levels, saves and
 * moves the map. Claimers must be registered before a claim arrives, because an item that no
 * provider names is dropped without a message.
 */
#include "user_support/game/AttachmentClaimers.h"

#include "accounts/sync/CloudSynchronizationHandler.h"
#include "content/localization/L.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/FiberCtrl.h"
#include "level/data/MainProgressionManager.h"
#include "map/MainMapView.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/IUserSettings.h"
#include "popups/rewards/RewardView.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/LifeBar.h"
#include "purchases/store/PayingUser.h"
#include "runtime/logging/Log.h"
#include "ui/views/UIViewManager.h"
#include "user_support/game/AttachmentData.h"
#include "user_support/game/ClaimAttachmentsCommand.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::user_support {

using player_state::ItemAmount;

namespace {

constexpr runtime::Category LogCategory{"UserSupport"};

// Every call with true needs a later call with false, or the coin and life counters stay paused.
void HoldCounters(bool hold)
{
    popups::CoinsButton::PauseRefreshingCoins(hold);
    popups::LifeBar::PauseRefreshingLives(hold);
}

} // namespace

// Only the claimer is compared, not the provider, so two claimers may share a provider and then
// both receive its items. The check comes before the insertion, so a refused registration leaves
// the list unchanged.
void AttachmentClaimerRegistry::RegisterClaimer(Ref<IAttachmentClaimer> claimer, Ref<IAttachmentDataProvider> provider)
{
    if (std::ranges::any_of(claimers, [&](const auto& entry) { return entry.first == claimer; }))
        throw Error(ErrorKind::Argument, "The attachment claimer is registered already");
    claimers.emplace_back(std::move(claimer), std::move(provider));
}

// Every claimer filters the full list, so an item that two providers name is granted twice. With
// one claimer for "Coin" and one for "level_progress", the items Coin 50, level_progress 3 and Hat
// 1 give two assignments, and Hat goes nowhere.
std::vector<AttachmentClaimerAssignment>
AttachmentClaimerRegistry::AssignAttachmentsToClaimers(const std::vector<ItemAmount>& items) const
{
    std::vector<AttachmentClaimerAssignment> assignments;
    // A claimer without a matching item gets no assignment, so it is never run with an empty list.
    for (const auto& [claimer, provider] : claimers)
        if (auto selected = GetSupportedAttachments(items, *provider); !selected.empty())
            assignments.push_back({claimer, std::move(selected)});
    return assignments;
}

std::vector<ItemAmount> AttachmentClaimerRegistry::GetSupportedAttachments(const std::vector<ItemAmount>& items,
                                                                           const IAttachmentDataProvider& provider)
{
    std::vector<std::string> names;
    // An entry without a GameEnum cannot match an item and is passed over.
    for (const AttachmentData& data : provider.GetAttachmentData())
        if (data.GameEnum)
            names.push_back(*data.GameEnum);
    std::vector<ItemAmount> selected;
    // Looping over the items and not the names keeps their order and their duplicates: Coin 10 and
    // Coin 20 stay two entries. The id must match exactly, including case.
    for (const ItemAmount& item : items)
        if (std::ranges::find(names, item.itemId) != names.end())
            selected.push_back(item);
    return selected;
}

Routine AttachmentClaimer::ClaimAttachments(std::vector<ItemAmount> attachments)
{
    // Each claimer is waited for before the next one starts, so a reward view has closed before a
    // later claimer moves the map. The assignments live in the routine's own frame and survive
    // these waits.
    for (AttachmentClaimerAssignment& assignment : claimerRegistry->AssignAttachmentsToClaimers(attachments))
        co_yield assignment.Claimer->ClaimAttachments(std::move(assignment.Attachments));
}

AttachmentsListener::AttachmentsListener(Ref<player_state::IUserSettings> userSettings,
                                         Ref<IAttachmentClaimer> attachmentClaimer)
    : userSettings(std::move(userSettings)), attachmentClaimer(std::move(attachmentClaimer))
{}

void AttachmentsListener::AttachmentClaimed(std::vector<AttachmentItem> items,
                                            std::function<void()> claimedCelebrationCompleteCallback)
{
    std::vector<ItemAmount> amounts;
    amounts.reserve(items.size());
    for (AttachmentItem& item : items)
        amounts.push_back({std::move(item.ItemId), item.Amount});
    // The method returns without waiting for the claim; the callback is how the caller learns of
    // its end.
    FiberCtrl::Pool().Run(DoShowCelebration(std::move(amounts), std::move(claimedCelebrationCompleteCallback)));
}

void AttachmentsListener::AdsOffClaimed()
{
    const auto purchases = userSettings->GetSettings<purchases::iap::PersistableState>();
    // A repeated claim ends here and causes no further save.
    if (purchases->isPayingUser)
        return;
    purchases->isPayingUser = true;
    userSettings->SaveLocalSettings();
}

Routine AttachmentsListener::DoShowCelebration(std::vector<ItemAmount> items, std::function<void()> callback)
{
    co_yield attachmentClaimer->ClaimAttachments(std::move(items));
    // Also reached when no claimer took any item. An empty std::function would throw when called,
    // hence the test.
    if (callback)
        callback();
}

InventoryItemAttachmentClaimer::InventoryItemAttachmentClaimer(Ref<player_state::IInventoryManager> inventoryManager,
                                                               Ref<player_state::IUserSettings> userSettings)
    : inventoryManager(std::move(inventoryManager)), userSettings(std::move(userSettings))
{}

Routine InventoryItemAttachmentClaimer::ClaimAttachments(std::vector<ItemAmount> attachments)
{
    // Zero is kept and only negative amounts go: Coin 50, Life -1 and BoosterBomb 0 leave Coin 50
    // and BoosterBomb 0.
    std::erase_if(attachments, [](const ItemAmount& item) {
        if (item.amount >= 0)
            return false;
        runtime::Log::Warning(
            LogCategory, [&] { return fmt::format("Skipped the gift {} of {}: below 0", item.itemId, item.amount); });
        return true;
    });
    if (attachments.empty())
        co_return;

    const auto shown = ui::UIViewManager::Instance()->ShowView<popups::GiveRewardsView>();
    shown->View()->Initialize(L::Get("Thank you for your patience!"));
    co_yield shown->View()->GiveRewardsAndClose(attachments);
    // The counters show the delivered amounts already; until the items are in, a refresh would take them back.
    HoldCounters(true);
    // Set up before the wait below, so the release is tied to the end of the routine, after the
    // items have been added and saved.
    co_yield Fiber::OnExit{[] { HoldCounters(false); }};
    co_yield shown->WaitForClose();

    // Nothing is in the inventory before this loop. The settings are saved once after it, so all
    // the items go into the same save.
    for (const ItemAmount& item : attachments)
        inventoryManager->Add(item.itemId, item.amount, "UserSupport", "", "");
    userSettings->SaveLocalSettings();
}

LevelProgressAttachmentClaimer::LevelProgressAttachmentClaimer(
    Ref<level::IMainProgression> mainProgression,
    Ref<accounts::CloudSynchronizationHandler> cloudSynchronizationHandler)
    : mainProgression(std::move(mainProgression)), cloudSynchronizationHandler(std::move(cloudSynchronizationHandler))
{}

Routine LevelProgressAttachmentClaimer::ClaimAttachments(std::vector<ItemAmount> attachments)
{
    for (const ItemAmount& item : attachments)
    {
        // Read anew for each item, so that a second one continues where the first ended: from
        // index 9, amounts 3 and 2 complete 10 to 12 and then 13 and 14.
        const int farthestCompleted = mainProgression->GetFarthestCompletedLevelIndex();
        const int focused = UpdateDatabaseProgress(farthestCompleted, item.amount);
        SaveAndSync();
        UpdateMap(focused);
    }
    // The work above never waits; this yield is what makes the method a coroutine at all.
    co_yield NextFrame;
}

// With index 9 completed, an amount of 5 and 12 available levels, wanted is 14 and last is 11, so
// levels 10 and 11 are completed and 11 is returned. With an amount of -4, last is 5 and the loop
// does not run: no progress is taken away, only the focus moves back to 5.
int LevelProgressAttachmentClaimer::UpdateDatabaseProgress(int farthestCompleted, int progressAmount)
{
    const Ref<level::MainLevelDatabase> database = mainProgression->GetDatabase();
    // In 64 bits, since an agent may send up to the largest int.
    const std::int64_t wanted = std::int64_t{farthestCompleted} + progressAmount;
    const std::int64_t last = std::min<std::int64_t>(wanted, database->NumberOfAvailableLevels() - 1);
    for (std::int64_t index = std::int64_t{farthestCompleted} + 1; index <= last; ++index)
    {
        const level::LevelProxy level = database->GetLevel(static_cast<int>(index));
        // Stopping at the first invalid level keeps the completed levels free of gaps.
        if (!level.IsValid())
            break;
        level::LevelAccomplishment* accomplishment = mainProgression->GetLevelData(true, level);
        // Overwrites points and stars, but only beyond the farthest completed level, so earlier
        // results keep their values.
        accomplishment->points = pointsInSkippedLevels;
        accomplishment->stars = starsInSkippedLevels;
    }
    database->Save();
    // A negative amount focuses an earlier level, as far back as before the first.
    return static_cast<int>(std::max<std::int64_t>(last, -1));
}

// The local save comes first, so that the synchronization starts from the new progress.
void LevelProgressAttachmentClaimer::SaveAndSync()
{
    mainProgression->Save();
    cloudSynchronizationHandler->SynchronizeCloud();
}

// Receives the index to focus, which can be lower than the farthest completed level and as low as
// -1.
void LevelProgressAttachmentClaimer::UpdateMap(int farthestCompletedIndex)
{
    const auto views = ui::UIViewManager::Instance();
    const Weak<map::MainMapView> map = views ? views->FindView<map::MainMapView>() : nullptr;
    // Without an open map there is nothing to redraw, and the progress has been saved by now.
    if (!map)
        return;
    map->RefreshMap();
    map->Avatars().UpdatePlayerAvatar();
    map->Streamer().FocusCameraOnLevel(farthestCompletedIndex);
}

void RegisterAttachmentClaimerTypes(TypeModule& module)
{
    module.Add<ClaimAttachmentsCommand>();
}

} // namespace fizzmere::user_support
