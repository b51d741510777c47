#pragma once

#include "map/side_buttons/SideMapButton.h"
#include "ui/views/UIView.h"

namespace fizzmere::popups {
class RewardGrid;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::meta {

/// Offers the reward of the next social network to follow.
class LikeUsView : public ui::UIView
{
public:
    enum class CloseType
    {
        Cancelled = 0,
        Liked = 1,
    };

    static void Describe(TypeBuilder<LikeUsView>& type);

    /// Pays the reward and opens the network's page, then closes with Liked.
    void Like();
    void Dismiss() { Close(static_cast<int>(CloseType::Cancelled)); }

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;

    Weak<SceneObject> facebookButton;
    Weak<SceneObject> twitterButton;
    Weak<SceneObject> instagramButton;
    Weak<SceneObject> youTubeButton;
    Weak<ui::UILabel> message;
    Weak<popups::RewardGrid> rewardGrid;
    bool liked = false;
};

/// The map's follow-us button, from the configured level until every network has paid its reward.
class LikeUsSideButton : public map::SideMapButton
{
public:
    static void Describe(TypeBuilder<LikeUsSideButton>& type);

    bool VisibilityChecker(const Ref<Object>& data) const override;
    AreaSide Side() const override { return AreaSide::Right; }

private:
    void Setup() override;
    void ShowLikeUs();
};

} // namespace fizzmere::meta
