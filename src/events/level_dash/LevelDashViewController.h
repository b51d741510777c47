#pragma once

#include "events/level_dash/LevelDashManager.h"

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::ui {
class UIViewState;
}

namespace fizzmere::events {

/// The game's side of the level dash's screens: its reward views and how a leaderboard row is filled.
class ILevelDashViewProvider : public virtual Object
{
public:
    /// Ends once the view has closed.
    virtual Routine ShowRewardView(LevelDashConfig::Reward reward) = 0;
    virtual Routine ShowRewardViewForPreviousLevelDash(int rank, LevelDashConfig::Reward reward) = 0;
    virtual void InitializeLeaderboardItem(const LevelDashEntry& entry, const Weak<SceneObject>& row) = 0;
};

/// Runs every level dash screen: the start view, the leaderboard, the status sync behind a loading view, the results
/// and the prize, and the prize of an earlier dash.
class LevelDashViewController : public Object
{
public:
    using SyncResultView = events::SyncResultView;

    LevelDashViewController(Ref<LevelDashManager> manager, Ref<ILevelDashDataProvider> dataProvider,
                            Ref<ILevelDashViewProvider> viewProvider);
    ~LevelDashViewController() override;

    static void RegisterTypes(TypeModule& module);

    Routine ShowStartPopup(bool isReminder);
    Routine ShowLeaderboardView();
    Routine ShowResults();
    Routine HandleFeatureEnd(std::optional<LevelDashConfig::Reward> reward);
    Routine ShowResultsForPreviousLevelDash();
    Routine PerformEndFlow();

    /// Shows "Loading..." and starts the manager's sync; the loading view closes however the sync ends.
    void DoSyncStatus();
    Routine OnSyncFinished(SyncResultView view, cloud::ReturnCode error);
    void OnSideButtonClicked();
    Routine ShowErrorMessage(cloud::ReturnCode error);
    std::string GetFeatureTimeRemainingAsString() const;
    Weak<SceneObject> InstantiateLeaderboardCellItem(const LevelDashEntry& entry, const Weak<SceneObject>& rowTemplate);
    void OnLeaderboardViewInfoButtonClicked();

    /// The player's row in the leaderboard shown last; -1 for none.
    int MyLastListIndex() const { return myLastListIndex; }

private:
    void Reset(LevelDashManager&) { myLastListIndex = -1; }
    void CloseLoadingView();
    Routine CloseLoadingViewAfterSync();
    Routine ShowMessage(std::string title, std::string text);

    Weak<LevelDashManager> manager;
    Ref<ILevelDashDataProvider> dataProvider;
    Ref<ILevelDashViewProvider> viewProvider;
    int myLastListIndex = -1;
    Ref<ui::UIViewState> loadingView;
};

} // namespace fizzmere::events
