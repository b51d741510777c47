#pragma once

#include "foundation/fibers/Fiber.h"
#include "meta/daily_quests/DailyQuestManager.h"
#include "ui/views/UIView.h"

namespace fizzmere::map {
class MapAvatar;
}

namespace fizzmere::popups {
class ButtonPurchase;
class CurrencyOverlay;
class DialogFrame;
} // namespace fizzmere::popups

namespace fizzmere::ui {
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::meta {

class DailyQuestNode;
class DailyQuestSpline;

/// The running challenge as a path of quests, with the player's avatar on the current one, the days left and one
/// action: play the quest, claim its prize, or wait for the next. It is the manager's view while it is shown: it checks
/// in as it appears, checks out as it goes, and plays what the manager asks of it.
///
/// Its optional parameter, true, makes closing it lead on to the next main level. It closes with -1. Not pooled: it
/// keeps that wish between showings.
class DailyQuestView : public ui::UIView, public DailyQuestManager::IUpdateDelegate
{
public:
    static void Describe(TypeBuilder<DailyQuestView>& type);

    void CloseClicked();
    void PlayClicked();
    void ClaimClicked();
    void SkipWaitClicked() {}
    void SkipPlayClicked() {}
    /// Shows the bubble of that node, or hides it when it shows; hides all others. Without a node, hides all.
    void NodeClicked(const Weak<DailyQuestNode>& node);

    void OnStateUpdated(const DailyQuestChallengeState& state) override;
    Routine OnConsumeReward(int questIndex, DailyQuestInfo info, bool isLastReward,
                            DailyQuestManager::ClaimAction claim) override;
    Routine OnShowHeadStartView() override;
    Routine OnChallengeExpired() override;
    Routine OnMissedQuests(int missed, int furthestAvailableQuestIndex) override;
    Routine OnFriendProgression(std::vector<DailyQuestManager::FriendProgressionState> states) override;

    const std::vector<Weak<DailyQuestNode>>& Nodes() const { return nodes; }
    bool ShowLevelStartViewOnClose() const { return showLevelStartViewOnClose; }
    bool IsConsuming() const { return isConsuming; }
    /// Where the avatar stands for that quest; node 0's place for a quest outside the path.
    Vector3 GetAvatarNodeLocation(int day) const;

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewWillDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;

    void BuildNodes();
    void UpdateUIState(const DailyQuestChallengeState& state);
    Routine Startup();
    Routine UpdateCooldownTimer();
    Routine MoveAvatar(int source, int destination);
    Routine AnimateReward(Weak<DailyQuestNode> node, int dayIndex, DailyQuestManager::ClaimAction claim);
    Routine AnimateChestReward(Weak<DailyQuestNode> node, DailyQuestManager::ClaimAction claim);
    Routine AnimateListedReward(Weak<DailyQuestNode> node, DailyQuestManager::ClaimAction claim);
    /// Once this view has left the top layer, the level start popup of the farthest unlocked main level.
    static Routine OpenNextLevelOnceGone();

    Weak<DailyQuestSpline> path;
    Weak<SceneObject> playPivot;
    Weak<SceneObject> claimPivot;
    Weak<SceneObject> waitPivot;
    Weak<ui::UILabel> timeLeft;
    Weak<popups::DialogFrame> DialogFrame;
    Weak<popups::ButtonPurchase> skipWaitingPriceLabel;
    Weak<popups::ButtonPurchase> skipPlayingPriceLabel;
    Weak<map::MapAvatar> avatar;
    Weak<ui::UISprite> claimRewardBackFill;
    Weak<SceneObject> focusedChestPivot;
    Weak<ui::UILabel> daysLeft;

    Ref<Fiber> cooldownFiber = New<Fiber>();
    Ref<Fiber> startupFiber = New<Fiber>();
    std::vector<Weak<DailyQuestNode>> nodes;
    Weak<popups::CurrencyOverlay> currencyOverlay;
    bool showLevelStartViewOnClose = false;
    bool isConsuming = false;
    /// While a prize is shown, the changes it makes wait for its end, so that the avatar walks on from where it stood.
    bool showingReward = false;
    std::optional<DailyQuestChallengeState> stateAfterReward;
};

} // namespace fizzmere::meta
