#pragma once

#include "core/routine/Routine.h"
#include "core/time/DateTime.h"
#include "runtime/configuration/ConfigGetter.h"

// Sends backups of the player's settings, from which support can restore their progress.

namespace fizzmere {
class Fiber;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::player_state {

class BackupService;
class ITimeTracker;
class IUserSettings;

/// Intervals are in seconds.
struct BackupConfiguration
{
    static constexpr int neverRetry = -1;

    bool enabled = false;

    /// The least time between the starts of two uploads.
    int backupInterval = 0;
    int retryInterval = 0;
    int levelRequired = 0;
};

class IUserLevelProvider : public virtual Object
{
public:
    virtual int GetFurthestUnlockedLevelHumanNumber() const = 0;
};

/// Sends copies of the whole document, from which support can restore a player's progress. It never reads one back.
/// Its life-cycle triggers are the UserSettingsBackupAppLifeCycleHandler.
class UserSettingsBackupManager : public Object
{
public:
    struct Services
    {
        Ref<IUserSettings> settings;
        Ref<runtime::IConfigGetter<BackupConfiguration>> configuration;
        Ref<ITimeTracker> timeTracker;
        Ref<IUserLevelProvider> levelProvider;
        Ref<BackupService> service;
    };

    explicit UserSettingsBackupManager(Services dependencies);

    /// Starts an upload if the configuration allows one now, and none is waiting for its retry.
    void CreateNewBackup();

    /// Uploads a copy taken now, if the configuration allows one now.
    Routine SynchronizeIfAllowed();

    /// The app life-cycle handler: at boot completion and at each return to the foreground, unless the last one's
    /// upload still runs.
    void OnLifeCycleTrigger();

private:
    bool IsEnabled() const;
    std::string GetUserSettingsAsJson() const;
    Routine UploadUserSettings(std::string snapshot);
    void OnBackupFinished(const std::optional<std::string>& error);
    static Routine Checker(Weak<UserSettingsBackupManager> manager);

    Services services;
    Ref<Fiber> requestFiber;
    Ref<Fiber> lifeCycleFiber;
    DateTime lastUploadStart;
    bool needToUpload = false;
};

foundation::SystemBuilder UserSettingsBackupSystemBuilder();

void RegisterBackupTypes(TypeModule& module);

} // namespace fizzmere::player_state
