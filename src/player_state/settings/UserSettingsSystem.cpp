/*
 * Builds the settings manager at boot and wires it to the account, the application's life cycle
 * and the backend. A synchronization can start along two paths: a return to the foreground goes
 * straight to the cloud synchronizer, while the game's general synchronization passes through a
 * small adapter to the manager, which was handed that same synchronizer. One compatibility handler
 * serves both the synchronizer and the published status. The stored form of the public settings is
 * described here too.
 */
#include "player_state/settings/UserSettingsSystem.h"

#include "accounts/account/IAccount.h"
#include "accounts/friends/FriendsData.h"
#include "accounts/sync/CloudSynchronizer.h"
#include "analytics/client/IAnalytics.h"
#include "cloud/api/RequestFactory.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "player_state/settings/PublicUserSettings.h"
#include "player_state/settings/UserSettingsCommands.h"
#include "player_state/settings/UserSettingsManager.h"
#include "player_state/sync/CompatibilityHandler.h"
#include "player_state/sync/IUserSettingsProvider.h"
#include "player_state/sync/IncompatibilityWidget.h"
#include "player_state/sync/UserSettingsCloudSynchronizer.h"
#include "runtime/system_info/SystemInfo.h"
#include "runtime/tools/EngineApplication.h"

namespace fizzmere::player_state {

namespace {

/// The document's share of the game's cloud synchronization. It merges at once, so it has nothing to deliver.
class UserSettingsSynchronizer : public accounts::ICloudSynchronizable
{
public:
    explicit UserSettingsSynchronizer(Ref<IUserSettings> settings) : settings(std::move(settings)) {}

    cloud::AuthenticationMode GetAuthenticationMode() const override { return cloud::AuthenticationMode::User; }
    accounts::SynchronizationFrequency GetSynchronizationFrequency() const override
    {
        return accounts::SynchronizationFrequency::Resume;
    }
    // The result parameter is left unnamed and unwritten, so a caller learns from the routine that
    // the synchronization has ended, but not how it went.
    Routine Synchronize(Ref<EnumeratorResult<Any>>) override { return settings->SyncUserSettingsAndWaitForFinish(); }
    void OnNewData(const Any&) override {}

private:
    // Weak, so that registering this adapter does not by itself keep the manager alive.
    Weak<IUserSettings> settings;
};

} // namespace

foundation::SystemBuilder UserSettingsSystemBuilder()
{
    return [](Ref<cloud::IRequestFactory> requests, Ref<accounts::IFriendsCache> friends,
              Ref<accounts::IAccount> account, Ref<foundation::IApplicationLifeCycleEvents> lifeCycle,
              Ref<accounts::ICloudSynchronizer> cloudSynchronizer, UserSettingsInitializationData data,
              Ref<IUserSettingsProvider> provider, Ref<runtime::ISystemInfo> systemInfo,
              Ref<analytics::IAnalytics> analytics, Ref<runtime::IEngineApplication> application) {
        const auto compatibility = New<CompatibilityHandler>(provider);
        // The version check waits for the end of boot. The closure holds the handler as a bare
        // pointer and so does not own it, whereas it shares ownership of systemInfo.
        lifeCycle->BootCompleted.Subscribe(compatibility.Get(), [handler = compatibility.Get(), systemInfo] {
            handler->CheckApplicationVersion(systemInfo->GetVersionName());
        });
        account->LoggedOut.Subscribe(compatibility.Get(), &CompatibilityHandler::OnLogout);

        const auto settings = New<UserSettingsManager>(data, friends);
        const auto synchronizer = New<UserSettingsCloudSynchronizer>(UserSettingsCloudSynchronizer::Services{
            settings, requests, account, provider, compatibility, analytics, application});
        // The manager and the synchronizer refer to each other. The synchronizer takes the manager
        // at construction, so the manager has to be made first and gets its link back here. That
        // link is weak, so it takes the published synchronizer to outlive this function by other
        // means.
        settings->SetSynchronizer(synchronizer);
        lifeCycle->ApplicationWillEnterForeground.Subscribe(synchronizer.Get(),
                                                            &UserSettingsCloudSynchronizer::OnWillEnterForeground);
        // Registered after the manager has its synchronizer, so a synchronization that starts
        // through this adapter does not find the manager without one.
        cloudSynchronizer->RegisterCloudSynchronizable(New<UserSettingsSynchronizer>(settings), 0);

        // Interfaces and objects are paired by position, so both lists must keep the same order;
        // the compatibility handler is what stands behind IUserSettingsStatus.
        return foundation::Publish<IUserSettings, IUserSettingsCloudSynchronizer, IUserSettingsGetterFactory,
                                   IUserSettingsStatus>(settings, synchronizer,
                                                        New<IUserSettingsGetterFactory>(settings), compatibility);
    };
}

void RegisterUserSettingsTypes(TypeModule& module)
{
    module.AddInterface<IPersistableState>("Velmora.IPersistableState");
    // The provider's name and the short keys belong to the stored document. A member can be
    // renamed freely, but with a changed key the values already stored under the old one would no
    // longer be found.
    module.Add<PublicUserSettings>("Velmora.PublicUserSettings")
        .Implements<IPersistableState>()
        .Attributes(SettingsProviderAttribute{"commonPublic", true})
        .Json("tsp", &PublicUserSettings::totalSecondsPlayed)
        .Json("sp", &PublicUserSettings::sessionsPlayed)
        .Json("vip", &PublicUserSettings::userIsVip);
    module.Add<UserSettingsCommands>();
    CompatibilityHandler::RegisterTypes(module);
    UserSettingsCloudSynchronizer::RegisterTypes(module);
    module.Add<IncompatibilityWidget>("IncompatibilityWidget")
        .Base<Component>()
        .Method("Clicked", &IncompatibilityWidget::Clicked);
}

} // namespace fizzmere::player_state
