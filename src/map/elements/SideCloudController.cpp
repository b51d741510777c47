/*
 * Shows two cloud strips when the screen is at least as wide as it is high, and scrolls their
 * textures along with the map. Visibility is settled on enabling and at each screen change, while
 * the texture offsets are worked out anew every frame from the scroll position, whether the strips
 * show or not.
 */
#include "map/elements/SideCloudController.h"

#include "core/types/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/quads/UITextureQuad.h"

#include <cmath>

namespace fizzmere::map {

void SideCloudController::Describe(TypeBuilder<SideCloudController>& type)
{
    type.Name("SideCloudController")
        .Base<Component>()
        .Field("leftSideEffect", &SideCloudController::leftSideEffect)
        .Field("rightSideEffect", &SideCloudController::rightSideEffect)
        .Field("scrollPanel", &SideCloudController::scrollPanel)
        .Field("pivotToParentToMap", &SideCloudController::pivotToParentToMap)
        .Field("parralaxRatio", &SideCloudController::parralaxRatio)
        .Field("leftOffset", &SideCloudController::leftOffset)
        .Field("rightOffset", &SideCloudController::rightOffset);
}

void SideCloudController::OnEnabled()
{
    ui::UIViewManager::Instance()->OnScreenChanged.Subscribe(this, &SideCloudController::RefreshClouds);
    // The screen may have changed while nothing was subscribed, so the state is worked out once
    // right away.
    RefreshClouds();
}

void SideCloudController::OnDisabled()
{
    // The view manager may already be gone when this is disabled, for instance at shutdown.
    if (const auto& views = ui::UIViewManager::Instance())
        views->OnScreenChanged.UnsubscribeAll(this);
}

void SideCloudController::RefreshClouds()
{
    // 1920 by 1080 shows the clouds, 1080 by 1920 hides them, and a square screen shows them. This
    // overrides an earlier ShowClouds or HideClouds.
    SetCloudsVisible(Screen::Height() <= Screen::Width());
}

void SideCloudController::SetCloudsVisible(bool value)
{
    leftSideEffect->Owner()->SetActive(value);
    rightSideEffect->Owner()->SetActive(value);
    cloudsVisible = value;
}

void SideCloudController::LateUpdate()
{
    constexpr float PivotHeight = 480;
    const Weak<SceneObject>& scrollRoot = scrollPanel->ScrollRoot();
    if (pivotToParentToMap && !std::exchange(hasParentedPivot, true))
    {
        // The parent is set first because the local position written next is relative to it; x and
        // z are kept.
        pivotToParentToMap->SetParent(scrollRoot);
        const Vector3 position = pivotToParentToMap->LocalPosition();
        pivotToParentToMap->SetLocalPosition({position.x, PivotHeight, position.z});
    }

    Drift(*leftSideEffect, scrollRoot->LocalPosition().y + leftOffset);
    Drift(*rightSideEffect, scrollRoot->LocalPosition().y + rightOffset);
}

void SideCloudController::Drift(ui::UITextureQuad& strip, float scroll) const
{
    // A repeating texture looks the same after each whole unit, so only the fraction is kept and
    // the offset stays small. At ratio 0.003 a scroll of 500 gives 1.5 and so 0.5; -500 gives
    // -0.5, as fmod keeps the sign.
    strip.SetRepeatOffset({std::fmod(strip.RepeatOffset().x, 1.0f), std::fmod(scroll * parralaxRatio, 1.0f)});
}

} // namespace fizzmere::map
