#pragma once

#include "engine/animation/AnimationCurve.h"
#include "events/tournament/TournamentRank.h"
#include "ui/views/UIView.h"

namespace fizzmere::map {
class UserImageWidget;
}

namespace fizzmere::ui {
class UIGridLayout;
class UIInstantiator;
class UILabel;
struct UIEvent;
} // namespace fizzmere::ui

namespace fizzmere::events {

class TournamentRewardItem;

/// The prize bands of a rank, one row each, with tabs to see the other ranks'. After a prize the player's avatar
/// climbs from the last row to the band that was paid.
class TournamentInfoView : public ui::UIView
{
public:
    TournamentRank Rank() const { return rank; }
    TournamentRank SelectedRank() const { return selectedRank; }
    std::vector<Weak<TournamentRewardItem>> Rows() const;

    /// To the band at this index of the rank's prizes, then flies its rewards.
    Routine AnimateAvatar(int targetTier);

    static void Describe(TypeBuilder<TournamentInfoView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewWillAppear() override;
    void OnDestroyed() override;

    void SelectRank(TournamentRank selected);
    void BuildRows(TournamentRank forRank);
    void TournamentButtonClicked(const ui::UIEvent& event);
    void DismissClicked() { Close(0); }
    Routine Jump(Vector3 from, Vector3 to, float duration);

    Weak<map::UserImageWidget> userImageWidget;
    Weak<TournamentRewardItem> rewardRowTemplate;
    Weak<ui::UILabel> title;
    Weak<ui::UILabel> numberOfParticipants;
    Weak<ui::UIGridLayout> grid;
    Weak<SceneObject> selectionSprite;
    std::vector<Weak<ui::UIInstantiator>> rankButtons;
    Weak<SceneObject> avatarPivot;
    AnimationCurve avatarAttentionCurve;
    TournamentRank rank = TournamentRank::Bronze;
    TournamentRank selectedRank = TournamentRank::Bronze;
};

} // namespace fizzmere::events
