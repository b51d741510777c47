#pragma once

#include "user_support/core/Message.h"

#include <optional>
#include <string>

namespace fizzmere::player_state {
class IInventoryManager;
class IUserSettings;
} // namespace fizzmere::player_state

namespace fizzmere::user_support {

/// Puts a settings document that support sent back in place of the player's own.
class IUserSupportBackupRestorer : public virtual Object
{
public:
    /// False when the data cannot be restored; nothing escapes.
    virtual bool TryRestore(const std::string& backupData) = 0;
};

/// Takes over both halves of a backup: a JSON object with "publicSettings" and "privateSettings".
class UserSettingsBackupRestorer : public IUserSupportBackupRestorer
{
public:
    explicit UserSettingsBackupRestorer(Ref<player_state::IUserSettings> userSettings);

    bool TryRestore(const std::string& backupData) override;

private:
    bool Restore(const std::string& backupData);

    Ref<player_state::IUserSettings> userSettings;
};

/// What the backup dialog compares: the player's state now and that of a backup. Both use level indices.
class IUserSupportBackupDetailsProvider : public virtual Object
{
public:
    virtual BackupSummary GetCurrentUserSettingsDetails() = 0;

    /// None when the data is not a settings document with both halves.
    virtual std::optional<BackupSummary> GetNewBackupSummary(const std::string& rawBackupData) = 0;
};

class UserSupportBackupSummaryProvider : public IUserSupportBackupDetailsProvider
{
public:
    UserSupportBackupSummaryProvider(Ref<player_state::IUserSettings> userSettings,
                                     Ref<player_state::IInventoryManager> inventoryManager);

    BackupSummary GetCurrentUserSettingsDetails() override;
    std::optional<BackupSummary> GetNewBackupSummary(const std::string& rawBackupData) override;

private:
    Ref<player_state::IUserSettings> userSettings;
    Ref<player_state::IInventoryManager> inventoryManager;
};

} // namespace fizzmere::user_support
