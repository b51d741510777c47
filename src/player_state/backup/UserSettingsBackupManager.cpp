#include "player_state/backup/UserSettingsBackupManager.h"

#include "core/json/JsonText.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Clock.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/ConstantsProvider.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "foundation/fibers/FiberHelper.h"
#include "player_state/backup/BackupService.h"
#include "player_state/settings/IUserSettings.h"
#include "player_state/timers/Timer.h"
#include "runtime/logging/Log.h"
#include "runtime/system_info/SystemInfo.h"

namespace fizzmere::player_state {

namespace {
constexpr runtime::Category BackupLog{"UserSettingsBackupManager"};
constexpr const char* retryTimer = "backupRetry";
} // namespace

UserSettingsBackupManager::UserSettingsBackupManager(Services dependencies)
    : services(std::move(dependencies)), requestFiber(New<Fiber>()), lifeCycleFiber(New<Fiber>())
{
    FiberCtrl::Pool().Run(Checker(this));
}

bool UserSettingsBackupManager::IsEnabled() const
{
    const auto configuration = services.configuration->Get();
    return configuration->enabled &&
           services.levelProvider->GetFurthestUnlockedLevelHumanNumber() >= configuration->levelRequired &&
           (Clock::UtcNow() - lastUploadStart).TotalSeconds() >= configuration->backupInterval;
}

std::string UserSettingsBackupManager::GetUserSettingsAsJson() const
{
    return WriteJson(services.settings->UserSettingsToHashTable().ToJson());
}

void UserSettingsBackupManager::CreateNewBackup()
{
    if (requestFiber->IsTerminated() && IsEnabled())
        requestFiber->Start(UploadUserSettings(GetUserSettingsAsJson()));
}

Routine UserSettingsBackupManager::SynchronizeIfAllowed()
{
    if (IsEnabled())
        co_yield UploadUserSettings(GetUserSettingsAsJson());
}

void UserSettingsBackupManager::OnLifeCycleTrigger()
{
    if (lifeCycleFiber->IsTerminated())
        lifeCycleFiber->Start(SynchronizeIfAllowed());
}

Routine UserSettingsBackupManager::Checker(Weak<UserSettingsBackupManager> manager)
{
    while (manager)
    {
        if (manager->needToUpload)
            manager->CreateNewBackup();
        co_yield FiberHelper::Wait(1);
    }
}

/// The copy is the one taken when the upload was asked for, also after a retry's wait.
Routine UserSettingsBackupManager::UploadUserSettings(std::string snapshot)
{
    if (!IsEnabled())
        co_return;
    if (services.configuration->Get()->retryInterval != BackupConfiguration::neverRetry &&
        services.timeTracker->HasTimer(retryTimer))
        co_yield FiberHelper::Wait(static_cast<float>(services.timeTracker->GetTimeLeftInSeconds(retryTimer)));

    lastUploadStart = Clock::UtcNow();
    needToUpload = false;
    services.service->Backup(snapshot, [self = Ref(this)](const auto& error) { self->OnBackupFinished(error); });
}

void UserSettingsBackupManager::OnBackupFinished(const std::optional<std::string>& error)
{
    if (!error)
        return runtime::Log::Info(BackupLog, "Uploading success");

    if (const int interval = services.configuration->Get()->retryInterval; interval != BackupConfiguration::neverRetry)
    {
        services.timeTracker->AddTimer(retryTimer, interval);
        needToUpload = true;
    }
    runtime::Log::Warning(BackupLog, "Uploading failed : " + *error);
}

foundation::SystemBuilder UserSettingsBackupSystemBuilder()
{
    return [](Ref<foundation::IConstantsProvider> constants, Ref<runtime::ISystemInfo> systemInfo,
              Ref<IUserSettings> settings, Ref<runtime::IConfigurationGetterFactory> configurations,
              Ref<ITimeTracker> timeTracker, Ref<foundation::IApplicationLifeCycleEvents> lifeCycle,
              Ref<IUserLevelProvider> levelProvider) {
        const BackupService::Setup setup{
            .baseUrl = constants->GetConstantValue("USER_SETTINGS_BACKUP_URL"),
            .gameId = constants->GetConstantValue("GAME_ID"),
            .deviceId = systemInfo->GetDeviceId(),
            .secret = constants->GetConstantValue("HMAC_SIGNATURE_SECRET"),
        };
        if (setup.baseUrl.empty())
            return foundation::Publish<>();

        const auto manager = New<UserSettingsBackupManager>(
            UserSettingsBackupManager::Services{settings, configurations->GetConfiguration<BackupConfiguration>(),
                                                timeTracker, levelProvider, New<BackupService>(setup)});
        lifeCycle->ApplicationWillEnterForeground.Subscribe(manager.Get(),
                                                            &UserSettingsBackupManager::OnLifeCycleTrigger);
        lifeCycle->BootCompleted.Subscribe(manager.Get(), &UserSettingsBackupManager::OnLifeCycleTrigger);
        return foundation::Publish<>().Keep(manager);
    };
}

void RegisterBackupTypes(TypeModule& module)
{
    module.Add<BackupConfiguration>("VelmoraModules.UserSettingsBackup.Configuration")
        .Attributes(runtime::ConfigProviderAttribute{"BackupConfiguration"})
        .Json("Enabled", &BackupConfiguration::enabled)
        .Json("BackupInterval", &BackupConfiguration::backupInterval)
        .Json("RetryInterval", &BackupConfiguration::retryInterval)
        .Json("LevelRequired", &BackupConfiguration::levelRequired);
}

} // namespace fizzmere::player_state
