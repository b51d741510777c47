#pragma once

#include "ads/placements/Placement.h"

// Brings the special offers into the game at boot.

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::purchases::offers {

/// Where the offers' placement runnable is registered by default; the game leaves it empty.
struct SpecialOffersInitializationData
{
    ads::PlacementIdentifier placementIdentifier;
};

/// Builds and wires the whole offers module and registers its feature handler, item consumer, validators and placement
/// runnable. Publishes ISpecialOffersHandler, IAvailableSpecialOffers, ISpecialOfferControllerFactory,
/// ISpecialOfferPopupController, ISpecialOfferSelector, ISpecialOfferActivator and ISpecialOfferValidatorRegistry.
foundation::SystemBuilder SpecialOffersSystemComposer();

/// Holds an offer back until its two pictures are downloaded, and asks for them to be downloaded.
foundation::SystemBuilder SpecialOffersPrerequisitesSystemComposer();

/// The offers' picture loader over the download cache, and the default handler of invalid offers.
foundation::SystemBuilder SpecialOffersCommonClientSystemBuilder();

} // namespace fizzmere::purchases::offers
