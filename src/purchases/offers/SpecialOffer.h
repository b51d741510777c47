#pragma once

#include "purchases/offers/SpecialOfferBase.h"

namespace fizzmere::player_state {
class IUserSettings;
}

namespace fizzmere::purchases::iap {
class IProducts;
}

namespace fizzmere::purchases::offers {

class ISpecialOffersHandler;

/// An offer as the backend's metadata describes it: what it gives and what it costs.
class ISpecialOffer : public virtual ISpecialOfferBase
{
public:
    /// Empty without metadata.
    virtual std::vector<player_state::ItemAmount> GetReward() const = 0;
    /// The store's id of the sale price, with the app's prefix; empty when none is configured.
    virtual std::string GetIAPIdentifierNow() const = 0;
    /// The store's id of the old price, with the prefix; empty when none is configured.
    virtual std::string GetIAPIdentifierBefore() const = 0;
    /// The store's formatted price, the coins as configured, or empty for a free offer.
    virtual std::string GetPriceNow() const = 0;
    /// 0 when none is configured. A price that is not a decimal integer reads as -1, which fails validation.
    virtual int GetCoinPriceNow() const = 0;
    virtual std::string GetPriceBefore() const = 0;
    /// IAP when the metadata has no overview.
    virtual SpecialOfferTypeEnum GetType() const = 0;
    /// None without feature data, or when it cannot be read.
    virtual Ref<SpecialOfferMetaData> GetMetaData() const = 0;
    /// None when the offer is not activated.
    virtual Ref<SpecialOfferInstanceCustomData> GetInstanceCustomData() const = 0;
    /// "3xBoosterBomb,500xCoin".
    virtual std::string GetCommaSeparatedRewardList() const = 0;
    virtual bool HidePriceBefore() const = 0;
    virtual bool UsesAutomaticRewardLayout() const = 0;
    /// Read like GetCoinPriceNow.
    virtual int GetCoinPriceBefore() const = 0;
    /// No instance data, or no purchases left.
    virtual bool ShouldDeactivate() const = 0;
};

class SpecialOffer : public SpecialOfferBase, public ISpecialOffer
{
public:
    SpecialOffer(Ref<liveops::IFeatureManager> featureManager, Ref<ISpecialOffersHandler> handler,
                 Ref<ISpecialOfferValidator> validator, std::string featureInstanceId, Ref<iap::IProducts> products,
                 Ref<player_state::IUserSettings> userSettings, Ref<ITextureFromUrlLoader> textureLoader);

    std::vector<player_state::ItemAmount> GetReward() const override;
    std::string GetIAPIdentifierNow() const override;
    std::string GetIAPIdentifierBefore() const override;
    std::string GetPriceNow() const override;
    int GetCoinPriceNow() const override;
    std::string GetPriceBefore() const override;
    SpecialOfferTypeEnum GetType() const override;
    Ref<SpecialOfferMetaData> GetMetaData() const override;
    Ref<SpecialOfferInstanceCustomData> GetInstanceCustomData() const override;
    std::string GetCommaSeparatedRewardList() const override;
    bool HidePriceBefore() const override;
    bool UsesAutomaticRewardLayout() const override;
    int GetCoinPriceBefore() const override;
    bool ShouldDeactivate() const override;

    std::optional<OfferOverviewBase> GetOverviewConfig() const override;
    GameItemsPackage GetRewardsAsGameItemsPackage() const override;
    bool IsFree() const override { return GetType() == SpecialOfferTypeEnum::Free; }
    Ref<Texture> LoadTexture() override;
    Ref<Texture> LoadButtonTexture() override;
    bool PendingPurchaseExists() const override;
    void ConsumePendingPurchase() override;

    /// The store's id of a product id: the app's prefix and the id, or empty for an empty id.
    static std::string FullIdentifier(const std::optional<std::string>& productId);
    /// 0 for none or empty text, -1 for text that is not a decimal integer.
    static int ParseCoinPrice(const std::optional<std::string>& text);

private:
    std::string FormattedStorePrice(const std::string& fullIdentifier) const;
    Ref<SpecialOfferCustomData> GetTypeCustomData() const;

    Ref<ISpecialOffersHandler> offersHandler;
    Ref<iap::IProducts> products;
    Ref<player_state::IUserSettings> userSettings;
    Ref<ITextureFromUrlLoader> textureLoader;
};

class ISpecialOfferFactory : public virtual Object
{
public:
    virtual Ref<ISpecialOfferBase> Create(const std::string& featureInstanceId) = 0;
};

class SpecialOfferFactory : public ISpecialOfferFactory
{
public:
    SpecialOfferFactory(Ref<liveops::IFeatureManager> featureManager, Ref<ISpecialOffersHandler> handler,
                        Ref<iap::IProducts> products, Ref<ISpecialOfferValidator> validator,
                        Ref<ITextureFromUrlLoader> textureLoader, Ref<player_state::IUserSettings> userSettings);

    Ref<ISpecialOfferBase> Create(const std::string& featureInstanceId) override;

private:
    Ref<liveops::IFeatureManager> featureManager;
    Ref<ISpecialOffersHandler> handler;
    Ref<iap::IProducts> products;
    Ref<ISpecialOfferValidator> validator;
    Ref<ITextureFromUrlLoader> textureLoader;
    Ref<player_state::IUserSettings> userSettings;
};

} // namespace fizzmere::purchases::offers
