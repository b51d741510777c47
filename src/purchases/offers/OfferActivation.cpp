/*
 * Moves offers in and out of the active state and keeps analytics in step with each move. An
 * update from the context reaches the listener, which first has expired offers ended and then asks
 * the activator for the next one. Both paths meet in OfferActivation, the one class here that
 * touches the feature manager and the reporter.
 */
#include "purchases/offers/OfferActivation.h"

#include "liveops/features/IFeatureManager.h"
#include "purchases/offers/SpecialOffersHandler.h"

namespace fizzmere::purchases::offers {

OfferActivation::OfferActivation(Ref<liveops::IFeatureManager> featureManager, Ref<ISpecialOffersHandler> handler,
                                 Ref<IAnalyticsReporter> analyticsReporter)
    : featureManager(std::move(featureManager)),
      handler(std::move(handler)),
      analyticsReporter(std::move(analyticsReporter))
{}

void OfferActivation::EnsureOfferIsActivated(const Ref<ISpecialOfferBase>& offer)
{
    // Makes the call repeatable: an active offer is neither activated nor reported a second time.
    if (offer->IsActivated())
        return;
    offer->Activate();
    analyticsReporter->LogSpecialOfferActivated(offer);
}

void OfferActivation::DeactivateExpiredOffers()
{
    // The list below is unfiltered and holds features of other types too, so each instance is
    // compared with this handler's type.
    const std::string type = handler->FeatureType();
    for (const auto& instance : featureManager->GetAllActivatedFeaturesUnfiltered())
    {
        const Ref<liveops::FeatureData> feature = instance->GetFeatureData();
        if (feature && feature->Type() == type && featureManager->ShouldDeactivateFeature(handler, instance))
            DeactivateOffer(instance->Id(), DeactivationReason::Expiration);
    }
}

void OfferActivation::DeactivateOffer(const std::string& featureInstanceId, DeactivationReason reason)
{
    // An id that is not active for this handler ends here, before anything is reported.
    const auto instance = featureManager->GetActivatedFeature(handler, featureInstanceId);
    if (!instance)
        return;
    // Reported first, while the instance is still active.
    analyticsReporter->LogSpecialOfferDeactivated(featureInstanceId, handler->FeatureType(), "", reason);
    featureManager->DeactivateFeature(handler, instance);
}

SpecialOfferActivator::SpecialOfferActivator(Ref<IOfferActivation> offerActivation, Ref<ISpecialOfferSelector> selector)
    : offerActivation(std::move(offerActivation)), selector(std::move(selector))
{}

void SpecialOfferActivator::Activate()
{
    SpecialOfferDTO request;
    request.selectorOption = SpecialOfferSelectorOptions::ActivatableOffer;
    // The selector may find nothing; ActivateOffer accepts a null offer.
    ActivateOffer(selector->GetOffer(request));
}

void SpecialOfferActivator::ActivateOffer(const Ref<ISpecialOfferBase>& offer)
{
    if (offer)
        offerActivation->EnsureOfferIsActivated(offer);
}

void SpecialOfferDeactivator::DeactivateExpiredOffers()
{
    offerActivation->DeactivateExpiredOffers();
}

SpecialOfferActivationContextListener::SpecialOfferActivationContextListener(
    Ref<ISpecialOfferActivator> activator, Ref<ISpecialOfferDeactivator> deactivator,
    Ref<ISpecialOfferActivationContext> context)
    : activator(std::move(activator)), deactivator(std::move(deactivator)), context(std::move(context))
{
    // Needs this->, because the parameter of the same name has already been moved from.
    this->context->UpdateOffers.Subscribe(this, &SpecialOfferActivationContextListener::UpdateOffers);
}

void SpecialOfferActivationContextListener::UpdateOffers()
{
    // Expired offers go first, so the selector chooses from a state without them.
    deactivator->DeactivateExpiredOffers();
    activator->Activate();
}

} // namespace fizzmere::purchases::offers
