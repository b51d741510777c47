#pragma once

#include "core/types/TypeBuilder.h"
#include "ui/views/UIView.h"

namespace fizzmere::popups {
class LivesOverlay;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::map {

class MapFeatureHandler;

/// The bar over a feature's own map: the time left, the lives and the way back. It moves the lives button below
/// itself while it shows, and offers lives when there are none.
class FeatureMapButtonView : public ui::UIView
{
public:
    void ExitButtonClicked();

    /// The fields and the button that every such bar's template names. The caller's source file includes the label.
    template <class View>
    static void DescribeFields(TypeBuilder<View>& type)
    {
        type.Field("timeLeftLabel", &View::timeLeftLabel)
            .Field("topBarElement", &View::topBarElement)
            .Method("ExitButtonClicked", &View::ExitButtonClicked);
    }

protected:
    /// Empty while the feature is gone.
    virtual Ref<MapFeatureHandler> Feature() const = 0;

    /// The no-more-lives view, for a player without lives.
    static void OfferLivesIfNone();

    Weak<ui::UILabel> timeLeftLabel;
    Weak<SceneObject> topBarElement;

private:
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void ViewGotFocus() override;
    void ViewLostFocus() override;
    void Update() override;

    Vector2 BarOffset() const;

    Weak<popups::LivesOverlay> livesOverlay;
};

} // namespace fizzmere::map
