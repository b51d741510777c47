/*
 * Builds the offers module on top of the feature manager's fixture and supplies the offers, as
 * JSON, that the tests schedule. The constructor wires the parts from the bottom up: handler and
 * validators, then the factory, the list of offers and the selector, and last the activation
 * context that raises updates. Those updates reach no activator until ListenToUpdates attaches
 * one, so a test can arrange its offers undisturbed first.
 */
#include "tests/purchases/offers/SpecialOffersFixture.h"

#include "content/localization/LocalizationRuntime.h"
#include "core/json/JsonText.h"
#include "liveops/features/FeatureManager.h"

#include <fmt/format.h>

namespace fizzmere::purchases::offers {

void KnownProducts::Add(const std::string& productId, std::string formattedPrice)
{
    const auto product = New<iap::InAppProduct>(iap::InAppProductVelmoraInfo{
        .identifier = productId, .title = productId, .formattedPrice = std::move(formattedPrice)});
    // Filed under the identifier that the product itself reports, which is the one to look it up
    // by; adding it again replaces the earlier product.
    products[product->Identifier()] = product;
}

Ref<iap::InAppProduct> KnownProducts::GetProductFromIdentifier(const std::string& identifier) const
{
    const auto found = products.find(identifier);
    // Null for an unknown product, which is what makes an IAP offer that names one invalid.
    return found == products.end() ? nullptr : found->second;
}

std::string OfferTerms::Json() const
{
    // Doubled braces are literal ones to fmt. The arguments fill the placeholders by position, so
    // both lists must change together; analyticsId appears twice because it also names the
    // picture. The rewards go in as raw JSON and the texts unescaped, so a quote in a text would
    // break the record.
    return fmt::format(
        R"({{"Overview": {{"SpecialOfferType": "{}", "SpecialOfferTemplate": 0, "ShowDismissButton": true,
                          "textureURL": "https://pictures.test/{}.png", "buttonTextureURL": "https://pictures.test/b.png",
                          "analyticsId": "{}", "notificationDisplayName": "Bomb Bundle",
                          "levelRequired": {}, "priority": {}}},
            "NewPrice": {{"IapPriceNow": "{}", "CoinPriceNow": "{}"}},
            "OldPrice": {{"IapPriceBefore": "{}", "CoinPriceBefore": "{}", "CoinPriceBeforeAsIAP": "{}"}},
            "Discount": {{"PriceReduction": "40"}},
            "Timer": {{"ShowLabel": true}},
            "BuyNow": {{"ShowLabel": true}},
            "PurchaseCount": {{"Amount": {}}},
            "Rewards": {{"automaticRewardLayout": true, "reward": {}}},
            "TextureURL": "https://pictures.test/old.png"}})",
        type, analyticsId, analyticsId, levelRequired, priority, iapPriceNow, coinPriceNow, iapPriceBefore,
        coinPriceBefore, coinPriceBeforeAsIAP, purchaseCount, rewards);
}

SpecialOffersFixture::SpecialOffersFixture()
{
    content::InstallLocalization({});
    // Index 19 is level 20, since levels count from one.
    levels->farthestIndex = 19;
    handler = New<SpecialOffersHandler>(config, manager, userSettings);
    rewardInformation = New<game::SpecialOffersRewardInformationProvider>(nullptr);
    const auto formatter = New<ValidationResultsFormatter>();
    validators = New<CompositeSpecialOfferValidator>(formatter);
    validators->Register(New<SpecialOfferInternalValidator>(
        rewardInformation, formatter, New<OfferValidator>(rewardInformation, products), products));
    factory = New<SpecialOfferFactory>(manager, handler, products, validators, New<NoPictures>(), userSettings);
    coolDown = New<SpecialOffersGlobalCoolDown>(manager, handler, config);
    reporter = New<AnalyticsReporter>(offerEvents, manager, coolDown);
    offerActivation = New<OfferActivation>(manager, handler, reporter);
    available = New<AvailableSpecialOffers>(manager, handler, factory, invalidOffers);
    selector = New<SpecialOfferSelector>(available, coolDown, New<SpecialOffersSorter>(), levels, config,
                                         New<PersonalisedOffersActivation>());
    consumer = New<SpecialOffersGameItemConsumer>(manager, handler, userSettings);

    SetServerTime(Now);
    Register({handler});
    // Comes after the registration, so the set-up itself raises no update through it.
    context = New<game::SpecialOfferActivationContext>(lifeCycle, manager, syncPoints);
}

void SpecialOffersFixture::ListenToUpdates()
{
    // Kept in a member so that the listener lives as long as the fixture.
    listener = New<SpecialOfferActivationContextListener>(New<SpecialOfferActivator>(offerActivation, selector),
                                                          New<SpecialOfferDeactivator>(offerActivation), context);
}

Ref<liveops::FeatureData> SpecialOffersFixture::Offer(std::string id, const OfferTerms& terms, int metaVersion)
{
    // Opens a minute before Now, so the offer can be activated at once. The running day is shorter
    // than the window, so an offer activated at Now ends by its own time first.
    return Feature(std::move(id), "special-offer", Now - 60, Now + 2 * 86400, 86400, 0, ParseJsonMap(terms.Json()),
                   metaVersion);
}

std::vector<std::string> SpecialOffersFixture::Activated()
{
    std::vector<std::string> ids;
    for (const auto& instance : manager->GetActivatedFeatures(handler))
        ids.push_back(instance->Id());
    return ids;
}

Ref<SpecialOffer> SpecialOffersFixture::OfferById(const std::string& id)
{
    // Goes through the current factory, so a derived fixture that replaces it also changes the
    // offers returned here.
    return Cast<SpecialOffer>(factory->Create(id));
}

Ref<SpecialOfferCustomData> SpecialOffersFixture::TypeData()
{
    return manager->GetFeatureTypeCustomData<SpecialOfferCustomData>(handler);
}

std::vector<std::string> SpecialOffersFixture::OfferEvents() const
{
    return offerEvents->Names();
}

} // namespace fizzmere::purchases::offers
