/*
 * Feeds special offers into the map's popup flow in two ways: one popup queues a run for every
 * offer in the list, the other queues a single run from the popup controller. The system builder
 * creates both around one shared placement mediator and registers the all-offers popup before the
 * other. Neither popup tests an offer or looks at the unlocked level; they only turn offers, or a
 * default request, into runs added to the flow.
 */
#include "purchases/offers/SpecialOfferMapPopups.h"

#include "core/types/TypeRegistry.h"
#include "foundation/boot/SystemBuilder.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::purchases::offers {

SpecialOfferStartSessionPopup::SpecialOfferStartSessionPopup(Ref<IAvailableSpecialOffers> offers,
                                                             Ref<ISpecialOfferControllerFactory> controllers,
                                                             Ref<ads::PlacementViewMediator> mediator)
    : offers(std::move(offers)), controllers(std::move(controllers)), mediator(std::move(mediator))
{}

void SpecialOfferStartSessionPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    // GetAllOffers() includes offers that fail validation and does not report them. CreateFlow()
    // is called once per offer, so three offers add three runs in list order, and an empty list
    // adds none.
    for (const Ref<ISpecialOfferBase>& offer : offers->GetAllOffers())
        popupFlow.AddPopup(controllers->CreateFlow()->Run(mediator, offer, FlowStartedReason::Automatic));
}

SpecialOfferNewOfferPopup::SpecialOfferNewOfferPopup(Ref<ISpecialOfferPopupController> popupController,
                                                     Ref<ads::PlacementViewMediator> mediator)
    : popupController(std::move(popupController)), mediator(std::move(mediator))
{}

void SpecialOfferNewOfferPopup::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    popupFlow.AddPopup(popupController->Run(mediator, SpecialOfferDTO{}));
}

foundation::SystemBuilder SpecialOffersForMapPopupsSystemBuilder()
{
    return [](Ref<IAvailableSpecialOffers> offers, Ref<ISpecialOfferControllerFactory> controllers,
              Ref<ISpecialOfferPopupController> popupController, Ref<ui::UIViewManager> views,
              Ref<ui::IViewPresentation> presentation, Ref<map::IMapPopupManager> mapPopups) {
        const auto mediator = New<ads::PlacementViewMediator>(views, presentation);
        mapPopups->RegisterPopupObject(New<SpecialOfferStartSessionPopup>(offers, controllers, mediator));
        mapPopups->RegisterPopupObject(New<SpecialOfferNewOfferPopup>(popupController, mediator));
    };
}

void RegisterSpecialOfferMapPopupTypes(TypeModule& module)
{
    // The registered names are literals, so renaming a class does not change the name it is
    // registered under.
    module.Add<SpecialOfferStartSessionPopup>("SpecialOfferStartSessionPopup");
    module.Add<SpecialOfferNewOfferPopup>("SpecialOfferNewOfferPopup");
}

} // namespace fizzmere::purchases::offers
