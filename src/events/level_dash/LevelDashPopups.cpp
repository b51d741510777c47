/*
 * Decides which dash dialogs join the map's popup flow: the start, the reminder, the end, or the
 * prize of an earlier dash. Each check reads the manager's state and, if its conditions hold,
 * hands the flow a routine, most of which come from the view controller. Manager and view
 * controller are held weakly and locked on use, since either may go away before a queued popup
 * runs.
 */
#include "events/level_dash/LevelDashPopups.h"

#include "core/types/TypeRegistry.h"
#include "device/session/GameSessionManager.h"
#include "events/level_dash/LevelDashManager.h"
#include "events/level_dash/LevelDashViewController.h"

namespace fizzmere::events {

void RegisterLevelDashPopupTypes(TypeModule& module)
{
    module.Add<LevelDashStartPopup>("LevelDashStartPopup");
    module.Add<LevelDashStartSessionPopup>("LevelDashStartSessionPopup");
    module.Add<LevelDashEndPopup>("LevelDashEndPopup");
    module.Add<LevelDashPreviousEndPopup>("LevelDashPreviousEndPopup");
}

void LevelDashStartPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto dash = manager.Lock();
    if (!dash || !dash->Config()->featureEnabled)
        return;
    const auto instance = dash->ActivatedInstance();
    const auto state = dash->CustomInstanceData();
    if (!instance || !state || state->joinedInstanceId.empty())
        return;

    const bool joinedThisOne = state->joinedInstanceId == instance->Id();
    // With a required level of 20, a player at 20 passes and one at 19 does not. The join is kept
    // in that case, so a later popup run can still start the dash.
    if (joinedThisOne && dash->DataProvider()->FarthestUnlockedLevelHumanNumber() >= dash->Config()->levelRequired &&
        !dash->ShouldEnd() && !dash->HasPresentedStartView())
    {
        popupFlow.AddPopup(StartAndShow());
        return;
    }
    if (!joinedThisOne)
        popupFlow.AddSilentAction([state] {
            // The view controller also passes -1 as the start level when there is no state, so -1
            // stands for no start.
            state->startLevel = -1;
            state->joinedInstanceId.clear();
        });
}

Routine LevelDashStartPopup::StartAndShow()
{
    const auto dash = manager.Lock();
    const auto views = levelDashViewController.Lock();
    if (!dash || !views)
        co_return;
    // Reached only when the view controller exists too, so the dash is not started without its
    // start view being shown.
    dash->StartFeature();
    co_yield views->ShowStartPopup(false);
}

void LevelDashStartSessionPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto dash = manager.Lock();
    const auto views = levelDashViewController.Lock();
    // The start popup requires that the start view was not presented, so one check never calls for
    // both the start and the reminder.
    if (dash && views && dash->IsActive() && dash->HasPresentedStartView())
        popupFlow.AddPopup(views->ShowStartPopup(true));
}

LevelDashEndPopup::LevelDashEndPopup(Weak<LevelDashManager> manager,
                                     Weak<LevelDashViewController> levelDashViewController,
                                     Ref<device::IGameSessionManager> sessions)
    : manager(std::move(manager)),
      levelDashViewController(std::move(levelDashViewController)),
      sessions(std::move(sessions))
{
    if (this->sessions)
        this->sessions->NewSessionStarted.Subscribe(this, [this] { isFirstsPopupAfterNewSession = true; });
}

LevelDashEndPopup::~LevelDashEndPopup()
{
    // The subscribed lambda captures this, and the session manager may outlive the popup, so the
    // subscription has to end here.
    if (sessions)
        sessions->NewSessionStarted.UnsubscribeAll(this);
}

void LevelDashEndPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto dash = manager.Lock();
    const auto state = dash ? dash->CustomInstanceData() : nullptr;
    if (state && state->hasReceivedFinalStatus && dash->ShouldEnd() && isFirstsPopupAfterNewSession)
        popupFlow.AddPopup(RunEndFlow());
}

Routine LevelDashEndPopup::RunEndFlow()
{
    // Cleared before the flow runs and whatever its outcome, so a player who dismisses the end
    // view is not asked again until a new session sets the flag.
    isFirstsPopupAfterNewSession = false;
    if (const auto views = levelDashViewController.Lock())
        co_yield views->PerformEndFlow();
}

void LevelDashPreviousEndPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const auto dash = manager.Lock();
    const auto views = levelDashViewController.Lock();
    if (dash && views && dash->ShouldShowPreviousEndView())
        popupFlow.AddPopup(views->ShowResultsForPreviousLevelDash());
}

} // namespace fizzmere::events
