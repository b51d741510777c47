/*
 * Decides at a placement whether to ask the player about notifications, shows the question and
 * acts on the answer. Run takes the farthest unlocked level, ShouldShow checks it against the
 * configuration and the stored state, and ShowView waits for the popup. The acceptance and the
 * last level checked are kept in the player prefs. A dismissal stores nothing of its own, so the
 * question can return at a later level.
 */
#include "liveops/ask_for_notification/AskForNotifications.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "device/push/IPushNotification.h"
#include "engine/scene/SceneObject.h"
#include "foundation/boot/SystemBuilder.h"
#include "game/boot/providers/MainLevelsAdaptor.h"
#include "liveops/ask_for_notification/AskForNotificationView.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"

namespace fizzmere::liveops::ask_for_notification {

using runtime::VelmoraPlayerPrefs;

bool PersistedNotificationData::AcceptedNotification() const
{
    return VelmoraPlayerPrefs::GetBool(AcceptedKey, false);
}

void PersistedNotificationData::SetAcceptedNotification(bool accepted)
{
    // Saved at once, so that the answer does not depend on a later save of the prefs.
    VelmoraPlayerPrefs::SetBool(AcceptedKey, accepted);
    VelmoraPlayerPrefs::Save();
}

int PersistedNotificationData::LastLevelUsedForNotification() const
{
    // Before the first check this is 0, so a level 0 would count as already checked.
    return VelmoraPlayerPrefs::GetInt(LastLevelKey, 0);
}

void PersistedNotificationData::SetLastLevelUsedForNotification(int level)
{
    VelmoraPlayerPrefs::SetInt(LastLevelKey, level);
    VelmoraPlayerPrefs::Save();
}

AskForNotifications::AskForNotifications(Ref<runtime::IConfigGetter<AskForNotificationConfig>> config,
                                         Ref<IPersistedNotificationData> persisted,
                                         Ref<device::push::IPushNotification> push)
    : config(std::move(config)), persisted(std::move(persisted)), push(std::move(push))
{}

int AskForNotifications::LevelRequired() const
{
    const auto section = config->Get();
    return section ? section->LevelRequired : 0;
}

int AskForNotifications::RepeatStep() const
{
    const auto section = config->Get();
    // Without a configuration section the step is 0, which ShouldShow takes as never ask.
    return section ? section->RepeatStep : 0;
}

bool AskForNotifications::IsRegisteredForNotifications() const
{
    return push->IsRegisteredForNotifications();
}

void AskForNotifications::UserNotificationAcceptance()
{
    // From here on ShouldShow answers false, even if the registration with the push service does
    // not succeed.
    persisted->SetAcceptedNotification(true);
    push->RegisterForPush();
}

AskForNotificationController::AskForNotificationController(Ref<IAskForNotifications> askForNotifications,
                                                           Ref<game::IMainLevels> mainLevels,
                                                           Ref<IAskForNotificationsViewFactory> viewFactory)
    : askForNotifications(std::move(askForNotifications)),
      mainLevels(std::move(mainLevels)),
      viewFactory(std::move(viewFactory))
{}

Routine AskForNotificationController::Run(Ref<ads::PlacementViewMediator> mediator)
{
    // The configured levels are compared with the human number, not with the level's index.
    const int level = mainLevels->GetHumanNumberFromLevelIndex(mainLevels->GetFarthestUnlockedLevelIndex());
    if (ShouldShow(level))
        co_yield ShowView(mediator);
}

bool AskForNotificationController::ShouldShow(int level)
{
    if (askForNotifications->HasUserAcceptedNotifications() || askForNotifications->IsRegisteredForNotifications())
        return false;
    const int required = askForNotifications->LevelRequired();
    const int step = askForNotifications->RepeatStep();
    // A step of 0 must leave here, or the modulo below would divide by zero. An equal level was
    // checked before, so a placement that runs again does not ask twice.
    if (required > level || step < 1 || level == askForNotifications->LastLevelUsedForNotification())
        return false;
    askForNotifications->SetLastLevelUsedForNotification(level);
    // With a required level of 10 and a step of 5, levels 10, 15 and 20 ask, while 12 leaves a
    // remainder of 2 and does not. Levels below the required one have already returned.
    return (level - required) % step == 0;
}

Routine AskForNotificationController::ShowView(Ref<ads::PlacementViewMediator> mediator)
{
    const Weak<AskForNotificationView> view = viewFactory->CreateView(mediator);
    // A view that is gone, closed by someone else, counts as dismissed.
    while (view && view->ViewIsRunning())
        co_yield NextFrame;
    // Without a view there is no answer to record and nothing to close. ShouldShow has stored the
    // level by now, so this level does not ask again.
    if (!view)
        co_return;
    if (view->UserAcceptedNotifications())
        askForNotifications->UserNotificationAcceptance();
    view->CloseView();
}

foundation::SystemBuilder AskForNotificationSystemBuilder()
{
    return
        [](Ref<game::IMainLevels> mainLevels, Ref<runtime::IConfigurationGetterFactory> configurationGetterFactory,
           Ref<ads::IPlacementRunnableRegistry> placementRunnableRegistry, Ref<device::push::IPushNotification> push) {
            const auto askForNotifications =
                New<AskForNotifications>(configurationGetterFactory->GetConfiguration<AskForNotificationConfig>(),
                                         New<PersistedNotificationData>(), push);
            const auto controller = New<AskForNotificationController>(
                askForNotifications, mainLevels, New<AskForNotificationsViewFactory>(New<AssetsModel>()));
            // The published factory hands out this same controller, not a new one for each call.
            placementRunnableRegistry->RegisterRunnable(controller);
            return foundation::Publish<IAskForNotificationFactory, IAskForNotifications>(
                New<AskForNotificationFactory>(controller), askForNotifications);
        };
}

void RegisterAskForNotificationTypes(TypeModule& module)
{
    // The names given as text must match the configuration document, whatever the members are
    // called.
    module.Add<AskForNotificationConfig>("AskForNotificationConfig")
        .Attributes(runtime::ConfigProviderAttribute{"AskForNotifications"})
        .Json("LevelRequired", &AskForNotificationConfig::LevelRequired)
        .Json("RepeatStep", &AskForNotificationConfig::RepeatStep);
    module.Add<AskForNotificationView>();
}

} // namespace fizzmere::liveops::ask_for_notification
