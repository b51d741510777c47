/*
 * Runs the dash's views as routines that show a view, wait for it to close and pick the next step
 * from the result. A tap on the side button starts a status sync behind a loading view, and its
 * outcome leads to an error message, the results or the leaderboard. Results may go on to claim
 * the reward and end the dash; the end flow queued by the map popups uses the same sync. Two
 * fields are shared between routines: the current loading view, and the player's last leaderboard
 * index, from which the next leaderboard starts.
 */
#include "events/level_dash/LevelDashViewController.h"

#include "content/localization/L.h"
#include "core/types/TypeRegistry.h"
#include "events/level_dash/LevelDashViews.h"
#include "foundation/fibers/FiberCtrl.h"
#include "popups/dialogs/MessageBoxView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::events {

using cloud::ReturnCode;
using ui::UIViewManager;

namespace {

/// A message of texts already in the player's language, with an OK button; the caller waits for it to close.
Ref<ui::UIViewStateGeneric<popups::MessageBoxView>> ShowMessageBox(std::string title, std::string text)
{
    return UIViewManager::Instance()->ShowView<popups::MessageBoxView>(
        {std::move(title), std::move(text), L::Get("OK"), std::optional<std::string>()});
}

} // namespace

void LevelDashViewController::RegisterTypes(TypeModule& module)
{
    RegisterLevelDashViewTypes(module);
    module.Add<LevelDashViewController>("VelmoraModules.RiroraVavas.LevelDash.LevelDashViewController");
}

LevelDashViewController::LevelDashViewController(Ref<LevelDashManager> manager,
                                                 Ref<ILevelDashDataProvider> dataProvider,
                                                 Ref<ILevelDashViewProvider> viewProvider)
    : manager(manager), dataProvider(std::move(dataProvider)), viewProvider(std::move(viewProvider))
{
    // Here manager means the parameter, which hides the member; it is still usable because the
    // member was initialized with a copy, not a move.
    manager->OnLevelDashStarted.Subscribe(this, &LevelDashViewController::Reset);
    manager->OnLevelDashEntriesRefresh.Subscribe(this, &LevelDashViewController::Reset);
}

LevelDashViewController::~LevelDashViewController()
{
    if (const auto dash = manager.Lock())
    {
        dash->OnLevelDashStarted.Unsubscribe(this, &LevelDashViewController::Reset);
        dash->OnLevelDashEntriesRefresh.Unsubscribe(this, &LevelDashViewController::Reset);
    }
}

std::string LevelDashViewController::GetFeatureTimeRemainingAsString() const
{
    const auto dash = manager.Lock();
    return dash ? dash->GetTimeRemainingAsString() : std::string();
}

Routine LevelDashViewController::ShowStartPopup(bool isReminder)
{
    const auto dash = manager.Lock();
    const auto state = dash ? dash->CustomInstanceData() : nullptr;
    const auto shown = UIViewManager::Instance()->ShowView<LevelDashStartView>();
    shown->View()->Init(
        isReminder, [this] { return GetFeatureTimeRemainingAsString(); }, state ? state->startLevel : -1);
    co_yield shown->WaitForClose();
    // A view closed without a result counts as 0 and ends the routine; a positive result goes on
    // to the leaderboard.
    if (shown->ClosingResult().GetOr(0) > 0)
        co_yield ShowLeaderboardView();
}

Routine LevelDashViewController::ShowLeaderboardView()
{
    const auto dash = manager.Lock();
    if (!dash)
        co_return;
    std::vector<LevelDashEntry> entries = dash->GetAllEntries();
    const int current = dash->GetMyIndexInList(entries);
    const int last = myLastListIndex;
    const int count = static_cast<int>(entries.size());
    // No move is prepared when the player is not in the list, no earlier index is known, the old
    // index no longer fits the list, or the entry at the old index has the same level as the
    // player's. The view then gets the same start and target index.
    if (current < 0 || last < 0 || last >= count ||
        entries[static_cast<std::size_t>(last)].maxLevel == entries[static_cast<std::size_t>(current)].maxLevel)
        myLastListIndex = current;
    else
    {
        // Start from the previous order; the view then moves the row to where it stands now.
        const LevelDashEntry mine = entries[static_cast<std::size_t>(current)];
        // With last 4 and current 1 in a list of five, the player's entry leaves index 1 and goes
        // in at index 4, and the view is told to move it from 4 to 1. After the erase the list has
        // four entries, so inserting at 4 appends and stays in range. The entry is copied first
        // because the erase removes it.
        entries.erase(entries.begin() + current);
        entries.insert(entries.begin() + last, mine);
    }

    const auto shown = UIViewManager::Instance()->ShowView<LevelDashLeaderboardView>();
    shown->View()->Init(
        [this] { return GetFeatureTimeRemainingAsString(); }, entries,
        [this](const LevelDashEntry& entry, const std::vector<LevelDashEntry>&, const Weak<SceneObject>& rowTemplate) {
            return InstantiateLeaderboardCellItem(entry, rowTemplate);
        },
        [this] { OnLeaderboardViewInfoButtonClicked(); }, myLastListIndex, current);
    co_yield shown->WaitForClose();
    // Stored only after the view has closed, so the next leaderboard starts from the position the
    // player last saw.
    myLastListIndex = current;
}

Weak<SceneObject> LevelDashViewController::InstantiateLeaderboardCellItem(const LevelDashEntry& entry,
                                                                          const Weak<SceneObject>& rowTemplate)
{
    if (!rowTemplate)
        return nullptr;
    // The copy is placed under the template's own parent and activated explicitly, so the template
    // itself can stay inactive.
    const Weak<SceneObject> row = Instantiate(rowTemplate, rowTemplate->Parent());
    row->SetActive(true);
    viewProvider->InitializeLeaderboardItem(entry, row);
    return row;
}

void LevelDashViewController::OnLeaderboardViewInfoButtonClicked()
{
    // A button callback cannot wait on a routine, so the start view runs in a fiber of its own
    // while the leaderboard's routine keeps waiting for its view to close.
    FiberCtrl::Pool().Run(ShowStartPopup(true));
}

void LevelDashViewController::OnSideButtonClicked()
{
    DoSyncStatus();
}

void LevelDashViewController::DoSyncStatus()
{
    const auto dash = manager.Lock();
    if (!dash)
        return;
    // Closes a loading view left from an earlier tap before the field is overwritten. The new one
    // is stored before the sync starts, so the callback finds it however soon it comes.
    CloseLoadingView();
    loadingView = UIViewManager::Instance()->ShowView<popups::ProgressView>({L::Get("Loading...")});
    dash->SyncStatus([this](SyncResultView view, ReturnCode error) { return OnSyncFinished(view, error); });
    // A sync may end without calling back: the loading view goes then too.
    FiberCtrl::Pool().Run(CloseLoadingViewAfterSync());
}

void LevelDashViewController::CloseLoadingView()
{
    // The field is emptied before the view is closed, so a second call finds nothing to close.
    if (const Ref<ui::UIViewState> shown = std::exchange(loadingView, nullptr); shown && !shown->HasClosed())
        shown->View()->Close(0);
}

Routine LevelDashViewController::CloseLoadingViewAfterSync()
{
    // Remembers the view this sync began with. If another tap has replaced it by the time the wait
    // ends, the comparison below fails and the newer loading view stays open.
    const Ref<ui::UIViewState> shown = loadingView;
    if (const auto dash = manager.Lock())
        co_yield dash->WaitForSyncingEnd();
    if (shown && loadingView == shown)
        CloseLoadingView();
}

Routine LevelDashViewController::OnSyncFinished(SyncResultView view, ReturnCode error)
{
    // Keeps its own reference, because closing clears the field, and waits for the view to be gone
    // before the next one is shown.
    if (const Ref<ui::UIViewState> shown = loadingView)
    {
        CloseLoadingView();
        co_yield shown->WaitForClose();
    }
    switch (view)
    {
    case SyncResultView::Error: co_yield ShowErrorMessage(error); break;
    case SyncResultView::Results: co_yield ShowResults(); break;
    case SyncResultView::Leaderboard: co_yield ShowLeaderboardView(); break;
    }
}

Routine LevelDashViewController::ShowMessage(std::string title, std::string text)
{
    // Title and text are localization keys here, while the message box expects finished texts.
    co_yield ShowMessageBox(L::Get(title), L::Get(text))->WaitForClose();
}

Routine LevelDashViewController::ShowErrorMessage(ReturnCode error)
{
    if (error == ReturnCode::ClientConnectionError)
        co_yield ShowMessage("Connection Failed", "Please check your internet connection and try again.");
    else
        co_yield ShowMessage("Sorry", "Something went wrong, please try again later.");
}

Routine LevelDashViewController::ShowResults()
{
    const auto dash = manager.Lock();
    const auto state = dash ? dash->CustomInstanceData() : nullptr;
    if (!state)
        co_return;
    switch (state->receivedRewardStatus)
    {
    case LevelDashRewardStatus::TournamentActive:
        co_yield ShowMessage("Tournament is active", "Level Dash is still active, please try again later.");
        break;
    case LevelDashRewardStatus::Presented: co_yield HandleFeatureEnd(dash->GetMyReward()); break;
    case LevelDashRewardStatus::PreviouslyPresented:
    {
        const auto shown =
            ShowMessageBox(L::Get("Sorry"), L::Get("You have already claimed the reward on another device."));
        // The dash ends while the message is still open, without waiting for the player to press
        // OK.
        dash->EndFeature();
        co_yield shown->WaitForClose();
        break;
    }
    case LevelDashRewardStatus::NoValidEntry:
    {
        const auto shown =
            ShowMessageBox(L::Get("Sorry"), L::Get("Level Dash which you were participating is outdated."));
        dash->EndFeature();
        co_yield shown->WaitForClose();
        break;
    }
    default: co_yield ShowMessage("Sorry", "Something went wrong, please try again later."); break;
    }
}

Routine LevelDashViewController::HandleFeatureEnd(std::optional<LevelDashConfig::Reward> reward)
{
    co_yield ShowLeaderboardView();
    // Locked only after the leaderboard has closed, because the manager may have gone while it was
    // open.
    const auto dash = manager.Lock();
    if (!dash)
        co_return;
    // The claim comes before the dash ends and before the reward view, so neither depends on the
    // player closing that view. It is also called without a reward, when only the reward view is
    // left out.
    dataProvider->ClaimReward(reward);
    dash->EndFeature();
    if (reward)
        co_yield viewProvider->ShowRewardView(*reward);
}

Routine LevelDashViewController::PerformEndFlow()
{
    const auto dash = manager.Lock();
    if (!dash)
        co_return;
    // With no reward to collect there is nothing to confirm by a sync, so the flow goes straight
    // to the leaderboard and the end.
    if (!dash->GetMyReward())
    {
        co_yield HandleFeatureEnd(std::nullopt);
        co_return;
    }
    // Repeats while the dash is still active on the client, for instance after a failed sync, so
    // the player can try again. Closing the view with a result below 1 leaves the loop. What the
    // sync found is shown by OnSyncFinished, not by this routine.
    while (dash->IsActiveOnClient())
    {
        const auto shown = UIViewManager::Instance()->ShowView<LevelDashEndedView>();
        co_yield shown->WaitForClose();
        if (shown->ClosingResult().GetOr(0) < 1)
            co_return;
        DoSyncStatus();
        co_yield dash->WaitForSyncingEnd();
    }
}

Routine LevelDashViewController::ShowResultsForPreviousLevelDash()
{
    const auto dash = manager.Lock();
    const auto typeData = dash ? dash->TypeCustomData() : nullptr;
    if (!typeData)
        co_return;
    // Takes the rank and resets the stored one to -1 in one step, then saves before claiming. A
    // stored 2 is thus used once, and the next call reads -1. A rank without a reward is cleared
    // in the same way, but nothing is shown.
    const int rank = std::exchange(typeData->myRankForPreviousLevelDash, -1);
    dash->Save();
    const std::optional<LevelDashConfig::Reward> reward = dash->GetReward(rank);
    if (!reward)
        co_return;
    dataProvider->ClaimReward(reward);
    co_yield viewProvider->ShowRewardViewForPreviousLevelDash(rank, *reward);
}

} // namespace fizzmere::events
