#pragma once

#include "events/tournament/TournamentRank.h"
#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

#include <functional>

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::purchases {
class TicketPanel;
}

namespace fizzmere::ui {
class UIInstantiator;
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::events {

/// One rank of the selection: its name, ticket, first prize, and a join button, or the level that unlocks it.
class TournamentSelectItem : public Component
{
public:
    std::function<void(TournamentRank)> JoinClicked;

    void UpdateUI(TournamentRank rank);
    TournamentRank Rank() const { return currentRank; }
    const Weak<ui::UISprite>& RankCostIcon() const { return rankCostIcon; }

    static void Describe(TypeBuilder<TournamentSelectItem>& type);

private:
    void TournamentInfoButtonClicked();
    void JoinButtonClicked();

    Weak<ui::UILabel> rankTitle;
    Weak<popups::RewardGrid> rewardGrid;
    Weak<ui::UISprite> rankCostIcon;
    Weak<SceneObject> joinablePivot;
    Weak<SceneObject> lockedPivot;
    Weak<ui::UILabel> unlockLabel;
    TournamentRank currentRank = TournamentRank::None;
};

/// The choice of a rank to join, Gold first, with the tickets held and the time left. Joining costs one ticket of the
/// rank, and opens the ticket shop when there is none. Once joining has closed it offers to notify the player when
/// the next tournament opens.
class TournamentSelectView : public ui::UIView
{
public:
    enum class CloseType
    {
        Joined = 0,
        Dismissed = 1,
    };

    /// "1 day", "N days" or hh:mm:ss until the tournament's end; 00:00:00 without a valid state.
    static std::string TimeToEnd();

    bool IsJoining() const { return !joinFiber->IsTerminated(); }

    static void Describe(TypeBuilder<TournamentSelectView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;

    void UpdatePivots();
    Routine UpdateLoop();
    void HandleJoin(TournamentRank rank);
    Routine Join(TournamentRank rank);
    Weak<TournamentSelectItem> ItemOfRank(TournamentRank rank) const;
    Weak<purchases::TicketPanel> Panel() const;

    void DismissClicked() { Close(CloseType::Dismissed); }
    void TicketPanelClicked();
    void NotifyMeWhenTournamentIsJoinable();

    std::vector<Weak<ui::UIInstantiator>> rankItems;
    Weak<ui::UILabel> timerCountdown;
    Weak<ui::UIInstantiator> ticketPanel;
    Weak<SceneObject> unjoinablePivot;
    Weak<SceneObject> notifyPivot;
    Weak<SceneObject> dontNotifyPivot;
    Weak<SceneObject> joinablePivot;
    Ref<Fiber> joinFiber = New<Fiber>();
    Ref<Fiber> updateFiber = New<Fiber>();
};

} // namespace fizzmere::events
