/*
 * Decides which hard-levels popup the map should queue and what happens to the instance once its
 * view closes. Each TryShowPopup takes a level from the main progression, asks the activation
 * about the instance covering it, and either returns or adds a routine to the flow. The completed
 * popup looks at the farthest completed level, the others at the farthest unlocked one. Instance
 * state changes only in the callback after the view, or in a silent action when the expired popup
 * has no view to show.
 */
#include "liveops/hard_levels/HardLevelsPopups.h"

#include "core/types/TypeRegistry.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/hard_levels/HardLevels.h"
#include "liveops/hard_levels/HardLevelsActivation.h"
#include "liveops/hard_levels/HardLevelsViews.h"

namespace fizzmere::liveops::hard_levels {

void RegisterHardLevelsPopupTypes(TypeModule& module)
{
    module.Add<MainMapHardLevelsCompletedPopup>("MainMapHardLevelsCompletedPopup");
    module.Add<MainMapHardLevelsExpiredPopup>("MainMapHardLevelsExpiredPopup");
    module.Add<MainMapHardLevelsReachedPopup>("MainMapHardLevelsReachedPopup");
    module.Add<MainMapHardLevelsReminderPopup>("MainMapHardLevelsReminderPopup");
}

HardLevelsPopups::HardLevelsPopups(Ref<map::IMapPopupManager> mapPopups, Ref<level::IMainProgression> mainProgression,
                                   Ref<IHardLevelsActivation> activation,
                                   Ref<runtime::IConfigGetter<DifficultyConfig>> config,
                                   Ref<IControllersFactory> controllers)
    : activation(activation), config(std::move(config))
{
    // The popups take this object as a Weak reference; a strong one would form a cycle with the
    // list that holds them.
    popups = {New<MainMapHardLevelsCompletedPopup>(this, mainProgression, activation, controllers),
              New<MainMapHardLevelsExpiredPopup>(this, mainProgression, activation, controllers),
              New<MainMapHardLevelsReachedPopup>(this, mainProgression, activation, controllers),
              New<MainMapHardLevelsReminderPopup>(this, mainProgression, activation, controllers)};
    for (const Ref<map::IMapPopup>& popup : popups)
        mapPopups->RegisterPopupObject(popup);
}

bool HardLevelsPopups::CanShowPopups(const level::LevelProxy& level, RangeMatchFilter filter)
{
    // The configuration is asked first, so a missing section or a switched-off difficulty display
    // blocks the views whatever the instance says.
    const runtime::ConfigSection<DifficultyConfig> difficulty = config->Get();
    if (!difficulty || !difficulty->showLevelDifficulty)
        return false;
    const Ref<ActivationData> data = activation->GetActivationDataForLevelInRange(level, filter);
    return data && data->ShouldShownInfoViews();
}

MainMapHardLevelsPopup::MainMapHardLevelsPopup(Weak<IHardLevelsPopups> popups,
                                               Ref<level::IMainProgression> mainProgression,
                                               Ref<IHardLevelsActivation> activation,
                                               Ref<IControllersFactory> controllers)
    : popups(std::move(popups)),
      mainProgression(std::move(mainProgression)),
      activation(std::move(activation)),
      controllers(std::move(controllers))
{}

Routine MainMapHardLevelsPopup::ShowThen(ControllerMaker makeController, std::function<void()> afterClose)
{
    // The temporary reference lives until the co_yield expression ends, which keeps the controller
    // alive while its view runs. The callback follows only when Run has finished.
    co_yield makeController()->Run();
    afterClose();
}

void MainMapHardLevelsCompletedPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const level::LevelProxy level = mainProgression->GetFarthestCompletedLevelProxy();
    if (!popups->CanShowPopups(level, RangeMatchFilter::End))
        return;
    // CanShowPopups succeeds only if this same lookup found an instance, so the result is used
    // without a null check.
    const Ref<ActivationData> data = activation->GetActivationDataForLevelInRange(level, RangeMatchFilter::End);
    // With a range of 10 to 20, a player who has completed 19 stops here and one who has completed
    // 20 goes on.
    if (mainProgression->GetFarthestCompletedLevelHumanNumber() < data->GetLevelRange().toHumanNumber)
        return;
    // The callbacks hold their own copies of the references and the level, so they act on the
    // level judged here even if the player has moved on by the time the view closes.
    popupFlow.AddPopup(
        ShowThen([controllers = controllers] { return controllers->CreateHardLevelsCompletedViewController(); },
                 [activation = activation, level] { activation->DeactivateHardLevels(level, EventState::Completed); }));
}

void MainMapHardLevelsExpiredPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const level::LevelProxy level = mainProgression->GetFarthestUnlockedLevelProxy();
    // The refresh has to precede the expiry question, so that the answer rests on refreshed
    // instances.
    activation->RefreshFeatures();
    if (!activation->IsFeatureExpired(level))
        return;
    const auto end = [activation = activation, level] { activation->DeactivateHardLevels(level, EventState::Expired); };
    // An expired instance is ended either way; this choice only settles whether the player sees a
    // view first.
    if (popups->CanShowPopups(level, RangeMatchFilter::Any))
        popupFlow.AddPopup(ShowThen(
            [controllers = controllers] { return controllers->CreateHardLevelsExpiredViewController(); }, end));
    else
        popupFlow.AddSilentAction(end);
}

void MainMapHardLevelsReachedPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const level::LevelProxy level = mainProgression->GetFarthestUnlockedLevelProxy();
    if (!popups->CanShowPopups(level, RangeMatchFilter::Any))
        return;
    activation->RefreshFeatures();
    // The instance is looked up again after the refresh, since the one that CanShowPopups found
    // may be gone. Hence the null check here.
    const Ref<ActivationData> data = activation->GetActivationDataForLevelInRange(level, RangeMatchFilter::Any);
    if (!data || data->HasShowedStartedPopup())
        return;
    popupFlow.AddPopup(
        ShowThen([controllers = controllers] { return controllers->CreateHardLevelsStartedViewController(); },
                 [activation = activation, level] { activation->MarkHardlLevelAsActivated(level); }));
}

void MainMapHardLevelsReminderPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const level::LevelProxy level = mainProgression->GetFarthestUnlockedLevelProxy();
    const Ref<ActivationData> data = activation->GetActivationDataForLevelInRange(level, RangeMatchFilter::Any);
    // This is the counterpart of the reached popup: that one needs the started flag unset, this
    // one needs it set, so one state of an instance never qualifies for both. An instance due for
    // deactivation gets no reminder.
    if (!data || !data->HasShowedStartedPopup() || activation->ShouldDeactivate(level))
        return;
    popupFlow.AddPopup(
        ShowThen([controllers = controllers] { return controllers->CreateHardLevelsReminderViewController(); },
                 [activation = activation, level] { activation->MarkHardlLevelAsActivated(level); }));
}

} // namespace fizzmere::liveops::hard_levels
