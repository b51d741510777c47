#pragma once

#include "events/tournament/TournamentRank.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/ItemAmount.h"
#include "ui/views/UIView.h"

#include <functional>

namespace fizzmere::ui {
class UILabel;
class UIResourceQuad;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::events {

/// Celebrates that tournaments are open to the player and hands over their first tickets. The first press of continue
/// closes it, flies the rewards to the inventory and then calls Completed.
class TournamentUnlockedView : public ui::UIView
{
public:
    struct TournamentUnlockedViewParameters
    {
        player_state::InventoryItem itemUnlocked;
        std::vector<player_state::ItemAmount> rewards;

        /// Once the rewards have landed.
        std::function<void()> Completed;
    };

    static void Describe(TypeBuilder<TournamentUnlockedView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ContinueClicked();
    static Routine DeliverRewards(Weak<popups::RewardGrid> grid, std::function<void()> completed);

    Weak<SceneObject> celebrationState;
    Weak<popups::RewardGrid> rewardGrid;
    Weak<ui::UILabel> title;
    Weak<ui::UILabel> description;
    TournamentUnlockedViewParameters parameters;
    bool continueIsClicked = false;
};

/// Names the level that unlocks a rank. Shown with a rank, or without one for the rank of its last showing (Bronze
/// at first).
class TournamentLockedView : public ui::UIView
{
public:
    TournamentRank RankToUnlockNext() const { return rankToUnlockNext; }

    static void Describe(TypeBuilder<TournamentLockedView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void DismissClicked() { Close(0); }

    Weak<ui::UILabel> rankName;
    Weak<ui::UILabel> description;
    Weak<ui::UILabel> unlockLabel;
    Weak<ui::UIResourceQuad> trophy;
    TournamentRank rankToUnlockNext = TournamentRank::Bronze;
};

/// Announces the end of the joined tournament. Its claim button only closes it: the prize follows the final standings.
class TournamentEndedView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<TournamentEndedView>& type);

private:
    void ViewWillAppear() override;
    void ClaimButtonClicked() { Close(0); }

    Weak<ui::UILabel> rankName;
    Weak<ui::UIResourceQuad> rankIcon;
    Weak<SceneObject> selectionSprite;
    TournamentRank rank = TournamentRank::Bronze;
};

/// A notice that the player has finished a tournament; nothing of its own happens in it.
class TournamentCompletedView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<TournamentCompletedView>& type);

private:
    void DismissClicked() { Close(0); }

    Weak<ui::UILabel> title;
    Weak<ui::UILabel> description;
    Weak<ui::UISprite> ticket;
};

} // namespace fizzmere::events
