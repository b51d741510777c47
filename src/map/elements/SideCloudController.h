#pragma once

#include "engine/scene/SceneObject.h"

namespace fizzmere::ui {
class UIScrollablePanel;
class UITextureQuad;
} // namespace fizzmere::ui

namespace fizzmere::map {

/// Two strips of cloud that drift with the map and frame it on a wide screen.
class SideCloudController : public Component
{
public:
    static void Describe(TypeBuilder<SideCloudController>& type);

    void RefreshClouds();
    void ShowClouds() { SetCloudsVisible(true); }
    void HideClouds() { SetCloudsVisible(false); }
    bool CloudsVisible() const { return cloudsVisible; }

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void LateUpdate() override;

    void SetCloudsVisible(bool value);
    void Drift(ui::UITextureQuad& strip, float scroll) const;

    Weak<ui::UITextureQuad> leftSideEffect;
    Weak<ui::UITextureQuad> rightSideEffect;
    Weak<ui::UIScrollablePanel> scrollPanel;

    /// Moves into the scrolling content in the first frame.
    Weak<SceneObject> pivotToParentToMap;

    /// Texture offset for each unit of scroll.
    float parralaxRatio = 0.003f;
    float leftOffset = 0;
    float rightOffset = 0;

    bool cloudsVisible = true;
    bool hasParentedPivot = false;
};

} // namespace fizzmere::map
