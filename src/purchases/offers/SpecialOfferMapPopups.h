#pragma once

#include "map/popups/MapPopupManager.h"
#include "purchases/offers/SpecialOfferFlow.h"

namespace fizzmere::purchases::offers {

/// Queues a showing of every current offer; each showing still checks that its offer may be sold.
class SpecialOfferStartSessionPopup : public map::IMapPopup
{
public:
    SpecialOfferStartSessionPopup(Ref<IAvailableSpecialOffers> offers, Ref<ISpecialOfferControllerFactory> controllers,
                                  Ref<ads::PlacementViewMediator> mediator);

    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Ref<IAvailableSpecialOffers> offers;
    Ref<ISpecialOfferControllerFactory> controllers;
    Ref<ads::PlacementViewMediator> mediator;
};

/// Queues the popup controller's pick, which may be nothing.
class SpecialOfferNewOfferPopup : public map::IMapPopup
{
public:
    SpecialOfferNewOfferPopup(Ref<ISpecialOfferPopupController> popupController,
                              Ref<ads::PlacementViewMediator> mediator);

    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;

private:
    Ref<ISpecialOfferPopupController> popupController;
    Ref<ads::PlacementViewMediator> mediator;
};

/// Registers both popups with the map's popups.
foundation::SystemBuilder SpecialOffersForMapPopupsSystemBuilder();

void RegisterSpecialOfferMapPopupTypes(TypeModule& module);

} // namespace fizzmere::purchases::offers
