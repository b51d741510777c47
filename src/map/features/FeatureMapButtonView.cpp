/*
 * Ties a feature map's top bar to the shared lives overlay and to the main map. The overlay is
 * borrowed and its button shifted when the view appears, then shifted back and released when it
 * has gone; the button's click handler is held only while the view has focus. Each frame refreshes
 * the time left and checks the escape key.
 */
#include "map/features/FeatureMapButtonView.h"

#include "map/MainMapView.h"
#include "map/features/MapFeatureHandler.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/lives/NoMoreLivesView.h"
#include "popups/widgets/LivesOverlay.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::map {

using ui::UIViewManager;

namespace {

void ToMainMap()
{
    UIViewManager::Instance()->FadeAndSwitchView<MainMapView>();
}

} // namespace

Vector2 FeatureMapButtonView::BarOffset() const
{
    return {0, -ui::GetElementSize(*topBarElement).y};
}

void FeatureMapButtonView::ViewWillAppear()
{
    livesOverlay = ObtainOverlay<popups::LivesOverlay>();
    if (livesOverlay)
        livesOverlay->OffsetLivesButton(BarOffset());
}

void FeatureMapButtonView::ViewDidDisappear()
{
    if (!livesOverlay)
        return;
    // Undoes the shift made on appearing, which works only if the bar still has the same height.
    // It must come before the release, while the overlay is still held.
    livesOverlay->OffsetLivesButton(-BarOffset());
    ReleaseOverlay<popups::LivesOverlay>();
    livesOverlay = nullptr;
}

void FeatureMapButtonView::ViewGotFocus()
{
    if (livesOverlay)
        livesOverlay->OnLifeButtonClicked = OfferLivesIfNone;
}

void FeatureMapButtonView::OfferLivesIfNone()
{
    if (player_state::InventoryManager::Instance()->Lives() < 1)
        UIViewManager::Instance()->ShowView<popups::NoMoreLivesView>();
}

void FeatureMapButtonView::ViewLostFocus()
{
    // Cleared so that a tap on the button no longer opens the view from here while something else
    // has the focus.
    if (livesOverlay)
        livesOverlay->OnLifeButtonClicked = nullptr;
}

void FeatureMapButtonView::Update()
{
    // Once the feature is gone, the label keeps its last text.
    if (const Ref<MapFeatureHandler> feature = Feature())
        timeLeftLabel->SetText(feature->GetTimeLeftAsText());
    if (ViewCamera() && UIViewManager::Instance()->IsEscapeKeyDownAndAvailable(Owner()->Layer()))
        ToMainMap();
}

void FeatureMapButtonView::ExitButtonClicked()
{
    ToMainMap();
}

} // namespace fizzmere::map
