/*
 * Starts the faded switch to the main map outside the template, so that its header does not need
 * the view's definition.
 */
#include "game/boot/providers/MapEventProvider.h"

#include "map/MainMapView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

void FadeToMainMapView(ui::UIViewManager& viewManager)
{
    viewManager.FadeAndSwitchView<map::MainMapView>();
}

} // namespace fizzmere::game
