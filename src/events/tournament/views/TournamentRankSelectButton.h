#pragma once

#include "engine/animation/AnimationCurve.h"
#include "events/tournament/TournamentRank.h"
#include "popups/widgets/AnimatedButton.h"

namespace fizzmere::ui {
class UISprite;
}

namespace fizzmere::events {

/// A rank tab: its icon, and a pivot that slides up while the tab is selected.
class TournamentRankSelectButton : public popups::AnimatedButton
{
public:
    TournamentRankSelectButton();

    /// Takes the rank's icon.
    void Init(TournamentRank value);
    TournamentRank Rank() const { return rank; }

    bool Selected() const { return selected; }
    void SetSelected(bool value);

    static void Describe(TypeBuilder<TournamentRankSelectButton>& type);

private:
    void ReflectState() override;
    void OnUpdate() override;

    Weak<ui::UISprite> rankIcon;
    Weak<ui::UISprite> background;
    Weak<SceneObject> pivot;
    Weak<SceneObject> selectedPosition;
    Weak<SceneObject> deselectedPosition;
    AnimationCurve movementCurve;
    bool selected = false;
    TournamentRank rank = TournamentRank::None;
    Ref<Fiber> fiber;
};

} // namespace fizzmere::events
