/*
 * Decides which step of a level rush goes into the map's popup flow: a start, an end, a claim, a
 * reminder or a start on this device. The popups share one LevelRushManager, held weakly, and keep
 * no rush state of their own. TryShowPopup reads that state and queues a routine or a silent
 * action that goes on to change or show it. The scheduled start and the ended view test the state
 * again in their routines, since it may have changed after they were queued.
 */
#include "events/level_rush/LevelRushPopups.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "events/level_rush/LevelRushManager.h"
#include "liveops/features/FeatureManager.h"

#include <algorithm>

namespace fizzmere::events {

namespace {

// The popups point back to the rush manager by Weak only, so keeping a popup alive does not keep
// that manager alive.
void Register(Ref<map::IMapPopup> popup)
{
    map::MapPopupManager::Instance()->RegisterPopupObject(std::move(popup));
}

/// The manager while the rush is enabled, else none.
Ref<LevelRushManager> Enabled(const Weak<LevelRushManager>& manager)
{
    // The strong reference is held in a local, so the manager cannot vanish between the test and
    // the reading of its configuration.
    const Ref<LevelRushManager> locked = manager.Lock();
    return locked && locked->Config().featureEnabled ? locked : nullptr;
}

} // namespace

LevelRushStartedPopup::LevelRushStartedPopup(Ref<LevelRushManager> manager, Ref<liveops::FeatureManager> featureManager)
    : manager(std::move(manager)), featureManager(std::move(featureManager))
{
    Register(Ref<map::IMapPopup>(this));
}

void LevelRushStartedPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto rush = Enabled(manager);
    const auto features = featureManager.Lock();
    if (!rush || !features || rush->HasActiveRush() || !rush->ShouldActivateLevelRush())
        return;
    popupFlow.AddPopup(Show(features->GetAvailableFeature(Ref<liveops::IFeatureTypeHandler>(rush))));
}

Routine LevelRushStartedPopup::Show(Ref<liveops::FeatureData> feature)
{
    const auto rush = Enabled(manager);
    if (!rush || !rush->ShouldActivateLevelRush())
        co_return;
    // Activation must precede the view: a start view that is no reminder drops the presents, and
    // SpawnPresentsIfNeeded yields none without an active rush.
    rush->ActivateLevelRush(feature);
    co_yield rush->Provider()->ShowLevelRushStartedView(false);
}

LevelRushEndedPopup::LevelRushEndedPopup(Ref<LevelRushManager> manager) : manager(std::move(manager))
{
    Register(Ref<map::IMapPopup>(this));
}

void LevelRushEndedPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto rush = Enabled(manager);
    if (!rush || !rush->ShouldDeactivateLevelRush())
        return;
    // Progress counts levels gained since the start: from 40 to 43 gives 3 and shows the view,
    // while 0, or -1 for no recorded progress, ends the rush silently.
    if (rush->Progress() > 0)
        popupFlow.AddPopup(Show());
    else
        popupFlow.AddSilentAction([manager = manager] {
            // The action captures a weak copy of the manager rather than the popup, so it depends
            // on neither still being alive when it runs.
            if (const auto locked = manager.Lock())
                locked->DeactivateLevelRush();
        });
}

Routine LevelRushEndedPopup::Show()
{
    const auto rush = manager.Lock();
    if (!rush || !rush->HasActiveRush())
        co_return;
    // The rush is already over while the view is open, so StartLevel and Progress give -1 by then.
    rush->DeactivateLevelRush();
    co_yield rush->Provider()->ShowLevelRushEndedView();
}

LevelRushRewardPopup::LevelRushRewardPopup(Ref<LevelRushManager> manager) : manager(std::move(manager))
{
    Register(Ref<map::IMapPopup>(this));
}

void LevelRushRewardPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto rush = Enabled(manager);
    // One entry is enough for several reached rewards, because TryClaimReward goes on until none
    // is reachable.
    if (rush && rush->HasUnclaimedRewards())
        popupFlow.AddPopup(rush->TryClaimReward());
}

LevelRushStartupPopup::LevelRushStartupPopup(Ref<LevelRushManager> manager) : manager(std::move(manager))
{
    Register(Ref<map::IMapPopup>(this));
}

void LevelRushStartupPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto rush = Enabled(manager);
    // A rush with less than a second left gets no reminder; LevelRushEndedPopup deals with it.
    if (rush && rush->HasActiveRush() && !rush->ShouldDeactivateLevelRush())
        popupFlow.AddPopup(rush->Provider()->ShowLevelRushStartedView(true));
}

LevelRushLocalStartedPopup::LevelRushLocalStartedPopup(Ref<LevelRushManager> manager) : manager(std::move(manager))
{
    Register(Ref<map::IMapPopup>(this));
}

void LevelRushLocalStartedPopup::TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow)
{
    const auto rush = Enabled(manager);
    if (!rush || unlockedLevelIndex < 0 || rush->HasActiveRush())
        return;
    const auto config = rush->Config();
    // Trigger levels are listed by human number, so the index is converted before the lookup. An
    // empty list matches no level.
    if (!config.useTriggerLevels ||
        std::ranges::find(config.triggerLevels, rush->Provider()->GetHumanNumberFromLevelIndex(unlockedLevelIndex)) ==
            config.triggerLevels.end())
        return;
    popupFlow.AddPopup(Show());
}

Routine LevelRushLocalStartedPopup::Show()
{
    const auto rush = manager.Lock();
    if (!rush)
        co_return;
    rush->ActivateLocalLevelRush();
    co_yield rush->Provider()->ShowLevelRushStartedView(false);
}

void RegisterLevelRushPopupTypes(TypeModule& module)
{
    module.Add<LevelRushStartedPopup>("LevelRushStartedPopup");
    module.Add<LevelRushEndedPopup>("LevelRushEndedPopup");
    module.Add<LevelRushRewardPopup>("LevelRushRewardPopup");
    module.Add<LevelRushStartupPopup>("LevelRushStartupPopup");
    module.Add<LevelRushLocalStartedPopup>("LevelRushLocalStartedPopup");
}

} // namespace fizzmere::events
