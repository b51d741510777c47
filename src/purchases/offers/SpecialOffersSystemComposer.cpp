/*
 * Wires the special offers together in three boot steps, each a function returning a lambda whose
 * parameters are the services it needs. The steps depend on one another through what they publish:
 * the common client step supplies the texture loader and invalid offer handler that the main step
 * takes, and the main step supplies the handler and validator registry that the prerequisites step
 * takes. Inside the main step one handler, one cool-down and one validator composite are passed to
 * several objects, which therefore work on the same instances.
 */
#include "purchases/offers/SpecialOffersSystemComposer.h"

#include "analytics/client/IAnalytics.h"
#include "content/prerequisites/Prerequisites.h"
#include "content/url_caching/UrlCaching.h"
#include "foundation/boot/SystemBuilder.h"
#include "game/boot/providers/MainLevelsAdaptor.h"
#include "liveops/prerequisites/FeatureMetaDataPrerequisites.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/core/GameItemsDistributor.h"
#include "purchases/core/Shop.h"
#include "purchases/offers/OfferActivation.h"
#include "purchases/offers/OfferValidation.h"
#include "purchases/offers/RewardLayouts.h"
#include "purchases/offers/SpecialOfferFlow.h"
#include "purchases/offers/SpecialOfferView.h"
#include "purchases/offers/SpecialOffersGameItemConsumer.h"
#include "purchases/offers/SpecialOffersHandler.h"
#include "purchases/offers/SpecialOffersPrerequisites.h"
#include "purchases/offers/TextureFromUrlLoader.h"
#include "purchases/store/InAppProduct.h"

namespace fizzmere::purchases::offers {

foundation::SystemBuilder SpecialOffersSystemComposer()
{
    return [](Ref<iap::IProducts> products, Ref<liveops::IFeatureManager> featureManager,
              Ref<runtime::IConfigurationGetterFactory> configurations, Ref<ads::IPlacementRunnableRegistry> placements,
              Ref<IRewardInformationProvider> rewardInformation, Ref<IRewardAnimator> rewardAnimator, Ref<IShop> shop,
              Ref<analytics::IAnalytics> analytics, Ref<IGameItemConsumerRegistry> consumers,
              Ref<game::IMainLevels> mainLevels, Ref<ISpecialOfferActivationContext> activationContext,
              Ref<ITextureFromUrlLoader> textureLoader, Ref<player_state::IUserSettings> userSettings,
              Ref<IInvalidOfferHandler> invalidOfferHandler) {
        const auto config = configurations->GetConfiguration<SpecialOffersConfig>();
        const auto handler = New<SpecialOffersHandler>(config, featureManager, userSettings);

        const auto formatter = New<ValidationResultsFormatter>();
        const auto offerValidator = New<OfferValidator>(rewardInformation, products);
        // Starts with one validator. The composite is also published as the registry, so what the
        // prerequisites step registers later joins the same object that the factory is given here.
        const auto validators = New<CompositeSpecialOfferValidator>(formatter);
        validators->Register(
            New<SpecialOfferInternalValidator>(rewardInformation, formatter, offerValidator, products));

        const auto factory =
            New<SpecialOfferFactory>(featureManager, handler, products, validators, textureLoader, userSettings);
        // One cool-down goes to the reporter, the selector and the controllers, so they all ask
        // the same object.
        const auto coolDown = New<SpecialOffersGlobalCoolDown>(featureManager, handler, config);
        const auto reporter = New<AnalyticsReporter>(analytics, featureManager, coolDown);
        // Shared by the controllers, the activator and the deactivator, so starting and ending an
        // offer go through one object.
        const auto offerActivation = New<OfferActivation>(featureManager, handler, reporter);

        const auto availableOffers = New<AvailableSpecialOffers>(featureManager, handler, factory, invalidOfferHandler);
        // The popup controller and the activator both receive this selector, so the popup and the
        // activation choose by the same rules.
        const auto selector = New<SpecialOfferSelector>(availableOffers, coolDown, New<SpecialOffersSorter>(),
                                                        mainLevels, config, New<PersonalisedOffersActivation>());

        consumers->Register(New<SpecialOffersGameItemConsumer>(featureManager, handler, userSettings));
        // Feature lookups are made with the handler as their key, so the object registered here
        // must be the one passed around above.
        featureManager->RegisterFeatureHandler(handler);

        const auto assets = New<AssetModel>();
        const auto controllers = New<SpecialOfferControllerFactory>(
            New<SpecialOfferViewFactory>(assets), coolDown, reporter,
            New<RewardLayoutCreator>(rewardInformation, assets), shop, rewardAnimator, offerActivation);
        const auto popupController = New<SpecialOfferPopupController>(selector, controllers);

        const auto activator = New<SpecialOfferActivator>(offerActivation, selector);
        // No interface is published for the listener and nothing else built here receives it,
        // which is why it goes to Keep at the end.
        const auto listener = New<SpecialOfferActivationContextListener>(
            activator, New<SpecialOfferDeactivator>(offerActivation), activationContext);

        // Runnables are keyed by their id: "Placements" lists this one among the skippable ones of "MapIdle".
        placements->RegisterRunnable(New<SpecialOffersPlacementRunnable>(popupController));

        // Interfaces and arguments pair up by position: a new one must be added at the same place
        // in both lists.
        return foundation::Publish<ISpecialOffersHandler, IAvailableSpecialOffers, ISpecialOfferControllerFactory,
                                   ISpecialOfferPopupController, ISpecialOfferSelector, ISpecialOfferActivator,
                                   ISpecialOfferValidatorRegistry>(handler, availableOffers, controllers,
                                                                   popupController, selector, activator, validators)
            .Keep(listener);
    };
}

foundation::SystemBuilder SpecialOffersPrerequisitesSystemComposer()
{
    return [](Ref<liveops::IFeatureMetaDataPrerequisitesProviderFactory> providers, Ref<ISpecialOffersHandler> handler,
              Ref<ISpecialOfferValidatorRegistry> validators, Ref<content::IPrerequisites> prerequisites,
              Ref<liveops::IFeatureManager> featureManager) {
        // One instance serves both registrations: the provider gives the addresses to the
        // prerequisites service, and the validator asks that service about the same list.
        const auto offerPrerequisites = New<SpecialOffersMetaDataPrerequisites>();
        prerequisites->RegisterProvider(providers->Create<SpecialOfferMetaData>(handler, offerPrerequisites));
        validators->Register(
            New<SpecialOfferPrerequisitesValidator>(featureManager, handler, offerPrerequisites, prerequisites));
    };
}

foundation::SystemBuilder SpecialOffersCommonClientSystemBuilder()
{
    return [](Ref<content::IPrerequisitesUrlCacherFactory> cachers) {
        return foundation::Publish<ITextureFromUrlLoader, IInvalidOfferHandler>(
            New<TextureFromUrlLoader>(cachers->Create()), New<DefaultInvalidOfferHandler>());
    };
}

} // namespace fizzmere::purchases::offers
