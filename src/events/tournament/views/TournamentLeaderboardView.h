#pragma once

#include "engine/animation/AnimationCurve.h"
#include "events/tournament/TournamentCloudManager.h"
#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

// The standings of the classic tournament, with a row for each player.

namespace fizzmere::map {
class UserImageWidget;
}

namespace fizzmere::ui {
class UIListPanel;
class UIResourceQuad;
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::events {

/// The device's and the user's backend ids; each empty while the account has none.
struct LocalTournamentIds
{
    static LocalTournamentIds Current();

    std::string deviceId;
    std::string userId;
};

/// One row of the standings. A player without a name gets one of the generated names, always the same for a device.
class TournamentLeaderboardItem : public Component
{
public:
    void Init(int position, const TournamentCloudManager::Score& score);
    void AppearInPanel();
    bool IsMe() const { return isMe; }

    static std::string GetRandomName(const TournamentCloudManager::Score& score);

    static void Describe(TypeBuilder<TournamentLeaderboardItem>& type);

private:
    void OnDestroyed() override;

    Weak<map::UserImageWidget> userImageWidget;
    Color YouColor;
    Weak<ui::UISprite> BG;
    Weak<ui::UILabel> positionNumber;
    Weak<ui::UILabel> userName;
    Weak<ui::UILabel> score;
    Weak<ui::UISprite> hatIcon;
    Weak<SceneObject> meRoot;
    TournamentCloudManager::Score scoreInfo;
    bool isMe = false;
    Color startingColor;
};

/// The standings of the joined tournament, best first, with the time left. Opens centred on the player's row, or, once
/// shown with true, at the top of the list until shown with false.
class TournamentLeaderboardView : public ui::UIView
{
public:
    void UpdateTable();

    /// Scrolls from the top to the player's row at this many list units a second (at most 2 seconds), then makes the
    /// row pop.
    Routine AnimateFocusOfPlayer(float speed);

    const Weak<TournamentLeaderboardItem>& PlayerItem() const { return playerItem; }
    Vector2 FocusPosition() const { return focusPosition; }
    Vector2 FocusSize() const { return focusSize; }
    const Weak<ui::UILabel>& Title() const { return title; }

    static void Describe(TypeBuilder<TournamentLeaderboardView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillDisappear() override { updateFiber->Terminate(); }
    void ViewWillAppear() override;
    void Update() override;
    void DismissClicked() { Close(0); }

    /// The scroll that centres the player's row.
    Vector2 FocusScroll() const;

    Weak<ui::UILabel> title;
    Weak<ui::UILabel> subtitle;
    Weak<ui::UIListPanel> itemList;
    Weak<TournamentLeaderboardItem> rowTemplate;
    Weak<SceneObject> loadingSpinner;
    AnimationCurve attentionCurve;
    Ref<Fiber> updateFiber = New<Fiber>();
    Vector2 focusPosition{0};
    Vector2 focusSize{0};
    bool focusBottom = false;
    Weak<TournamentLeaderboardItem> playerItem;
};

/// Sends the score that a tournament level left behind, with a retry when that fails. Closes with 1 once it is sent,
/// or at once when there is none; dismissed, with 0, and the score stays for the next refresh.
class TournamentSubmitScoreView : public ui::UIView
{
public:
    Routine UpdateState();
    void EnablePivot(const Weak<SceneObject>& pivot);

    static void Describe(TypeBuilder<TournamentSubmitScoreView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void ViewWillDisappear() override { updateFiber->Terminate(); }
    void RetryClicked() { updateFiber->Start(UpdateState()); }
    void DismissClicked() { Close(0); }

    Weak<SceneObject> retryPivot;
    Weak<SceneObject> waitPivot;
    Weak<ui::UILabel> rankName;
    Weak<ui::UIResourceQuad> rankIcon;
    TournamentRank rank = TournamentRank::Bronze;
    Ref<Fiber> updateFiber = New<Fiber>();
};

} // namespace fizzmere::events
