/*
 * Adds the map's popup views to the given module: GetMoreLifeView is described here, with its base
 * and its ClosePressed method, while the other six are listed by type alone.
 */
#include "popups/RegisterMapPopupViews.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "popups/gate/GateView.h"
#include "popups/lives/LivesPanels.h"
#include "popups/lives/NoMoreLivesView.h"
#include "popups/settings/SettingsView.h"

namespace fizzmere::popups {

void RegisterMapPopupViews(TypeModule& module)
{
    module.Add<GetMoreLifeView>("GetMoreLifeView")
        .Base<ui::UIView>()
        .Method("ClosePressed", &GetMoreLifeView::ClosePressed);
    module.Add<GetMoreLivesView, NoMoreLivesView, UnlimitedLivesView, SettingsView, GateView, GateUnlockedView>();
}

} // namespace fizzmere::popups
