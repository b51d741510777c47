#pragma once

#include "game/boot/providers/MainLevelsAdaptor.h"
#include "game/boot/providers/SpecialOffersClient.h"
#include "liveops/features/FeatureManagerSystem.h"
#include "player_state/settings/UserSettingsManager.h"
#include "purchases/offers/OfferActivation.h"
#include "purchases/offers/OfferValidation.h"
#include "purchases/offers/SpecialOffersGameItemConsumer.h"
#include "purchases/offers/SpecialOffersHandler.h"
#include "purchases/store/InAppProduct.h"
#include "tests/support/FeatureManagerFixture.h"
#include "tests/support/FixedConfigGetter.h"

#include <map>

namespace fizzmere::purchases::offers {

/// The store's products that the tests name, by their full identifiers.
class KnownProducts final : public iap::IProducts
{
public:
    /// A product with this id, without the app's prefix, selling at this price.
    void Add(const std::string& productId, std::string formattedPrice);

    bool HasStoreReadyProducts() const override { return !products.empty(); }
    void UpdateFromStoreInfo(const std::vector<iap::ProductStoreInfo>&) override {}
    void UpdateFromConfig(const iap::IAPConfig&) override {}
    Ref<iap::InAppProduct> GetProductFromIdentifier(const std::string& identifier) const override;
    std::vector<Ref<iap::InAppProduct>> GetConfigDefinedProducts() const override { return {}; }

private:
    std::map<std::string, Ref<iap::InAppProduct>> products;
};

/// The farthest level that the player has unlocked, by its index.
class SetLevels final : public game::IMainLevels
{
public:
    int GetFarthestUnlockedLevelIndex() const override { return farthestIndex; }
    int GetHumanNumberFromLevelIndex(int levelIndex) const override { return levelIndex + 1; }

    int farthestIndex = 0;
};

/// Pictures are not looked at here.
class NoPictures final : public ITextureFromUrlLoader
{
public:
    Ref<Texture> LoadTextureFromUrl(const std::string&) override { return nullptr; }
};

/// The invalid offers, by id, as the module reported them.
class RecordingInvalidOffers final : public IInvalidOfferHandler
{
public:
    void Handle(const Ref<ISpecialOfferBase>& offer) override { ids.push_back(offer->FeatureInstanceId()); }

    std::vector<std::string> ids;
};

/// What one scheduled offer says; Json() writes all eight records.
struct OfferTerms
{
    std::string Json() const;

    int priority = 1;
    int levelRequired = 0;
    std::string type = "Coins";
    std::string iapPriceNow;
    std::string coinPriceNow = "250";
    std::string iapPriceBefore;
    std::string coinPriceBefore;
    std::string coinPriceBeforeAsIAP;
    int purchaseCount = 1;
    std::string rewards = R"([{"Type": "BoosterBomb", "Amount": 3}, {"Type": "Coin", "Amount": 500}])";
    std::string analyticsId = "offer";
};

/// The offers module over the feature manager of FeatureManagerFixture, wired as the boot wires it, with the game's
/// activation context and reward information, the store products above and the player on level 20. Nothing is
/// activated until ListenToUpdates.
class SpecialOffersFixture : public liveops::FeatureManagerFixture
{
protected:
    static constexpr int Now = 1768478400;

    SpecialOffersFixture();

    /// A scheduled "special-offer" instance, open for two days and running one day once activated.
    static Ref<liveops::FeatureData> Offer(std::string id, const OfferTerms& terms = {}, int metaVersion = 10);

    /// From now on the game's context brings the offers up to date, as after the boot.
    void ListenToUpdates();

    /// The ids of the activated offers, in the manager's order.
    std::vector<std::string> Activated();
    Ref<SpecialOffer> OfferById(const std::string& id);
    Ref<SpecialOfferCustomData> TypeData();
    /// The names of the events this module logged, in order.
    std::vector<std::string> OfferEvents() const;

    Ref<FixedConfigGetter<SpecialOffersConfig>> config = New<FixedConfigGetter<SpecialOffersConfig>>();
    Ref<KnownProducts> products = New<KnownProducts>();
    Ref<SetLevels> levels = New<SetLevels>();
    Ref<RecordingInvalidOffers> invalidOffers = New<RecordingInvalidOffers>();
    Ref<RecordingAnalytics> offerEvents = New<RecordingAnalytics>();
    Ref<liveops::IFeatureSyncPoints> syncPoints = New<liveops::IFeatureSyncPoints>();

    Ref<SpecialOffersHandler> handler;
    Ref<IRewardInformationProvider> rewardInformation;
    Ref<CompositeSpecialOfferValidator> validators;
    Ref<ISpecialOfferFactory> factory;
    Ref<ISpecialOffersGlobalCoolDown> coolDown;
    Ref<IAnalyticsReporter> reporter;
    Ref<IOfferActivation> offerActivation;
    Ref<IAvailableSpecialOffers> available;
    Ref<ISpecialOfferSelector> selector;
    Ref<SpecialOffersGameItemConsumer> consumer;
    Ref<game::SpecialOfferActivationContext> context;
    Ref<SpecialOfferActivationContextListener> listener;
};

} // namespace fizzmere::purchases::offers
