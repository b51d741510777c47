/*
 * Restores a player's settings from backup text, and sums up both the current settings and a
 * backup by farthest completed level and coins. Both classes split the text into settings tables
 * first and reach the settings through IUserSettings. A summary only reads, so a backup can be
 * compared with the current state before TryRestore replaces anything.
 */
#include "user_support/game/BackupRestore.h"

#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/inventory/InventoryState.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/logging/Log.h"

namespace fizzmere::user_support {

namespace {

constexpr runtime::Category LogCategory{"UserSupport"};

using ProgressionState = level::MainProgressionManager::PersistableState;

} // namespace

UserSettingsBackupRestorer::UserSettingsBackupRestorer(Ref<player_state::IUserSettings> userSettings)
    : userSettings(std::move(userSettings))
{}

// False covers two cases: the settings declined the tables, which is not logged here, or an
// exception was thrown, which is logged with its message.
bool UserSettingsBackupRestorer::TryRestore(const std::string& backupData)
{
    try
    {
        return Restore(backupData);
    }
    catch (const std::exception& error)
    {
        runtime::Log::Warning(LogCategory, [&] { return std::string("The backup was not restored: ") + error.what(); });
        return false;
    }
}

bool UserSettingsBackupRestorer::Restore(const std::string& backupData)
{
    // The text is parsed completely before Restore is called, so a parse error is thrown while the
    // settings are still untouched.
    return userSettings->Restore(player_state::SettingsTables::Parse(backupData));
}

UserSupportBackupSummaryProvider::UserSupportBackupSummaryProvider(
    Ref<player_state::IUserSettings> userSettings, Ref<player_state::IInventoryManager> inventoryManager)
    : userSettings(std::move(userSettings)), inventoryManager(std::move(inventoryManager))
{}

BackupSummary UserSupportBackupSummaryProvider::GetCurrentUserSettingsDetails()
{
    // The level is the farthest one completed, not the next one to play.
    return {.MaxReachedLevel = userSettings->GetSettings<ProgressionState>()->FarthestCompletedLevelId(),
            .Coins = inventoryManager->Coins()};
}

std::optional<BackupSummary> UserSupportBackupSummaryProvider::GetNewBackupSummary(const std::string& rawBackupData)
{
    const auto tables = player_state::SettingsTables::Parse(rawBackupData);
    // Both tables are required; a backup with only one of them gives no summary.
    if (!tables.privateSettings || !tables.publicSettings)
        return std::nullopt;
    try
    {
        // These states come from the backup's tables, unlike GetSettings above, which gives the
        // current player's.
        const auto progression = userSettings->GetSettingsFromRawData<ProgressionState>(tables);
        const auto inventory = userSettings->GetSettingsFromRawData<player_state::InventoryState>(tables);
        if (!progression || !inventory)
            return std::nullopt;
        // The coins are looked up by item id in the backup's inventory state, because the
        // inventory manager knows only the current amount.
        return BackupSummary{.MaxReachedLevel = progression->FarthestCompletedLevelId(),
                             .Coins = inventory->Get(player_state::InventoryItem::Coin.value)};
    }
    catch (const std::exception& error)
    {
        runtime::Log::Warning(LogCategory,
                              [&] { return std::string("The backup cannot be summarised: ") + error.what(); });
        return std::nullopt;
    }
}

} // namespace fizzmere::user_support
