#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::map {

/// The layer of buttons above the main map.
class MainMapButtonsView : public ui::UIView
{
public:
    static void Describe(TypeBuilder<MainMapButtonsView>& type);

private:
    void ViewWillAppear() override;
    void ViewDidDisappear() override;
    void SettingsClicked();

    /// Shows a warning for as long as the game is too old to synchronize.
    void ApplyCompatibilityStatus();

    Weak<SceneObject> incompatibilityWidgetPivot;
    Weak<SceneObject> incompatibilityWidget;
};

} // namespace fizzmere::map
