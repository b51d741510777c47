/*
 * Presents one feature instance as an offer, reading its prices, rewards, textures and purchase
 * state from the feature manager. Getters fetch the metadata anew on each call and fall back to a
 * default when it or one of its sections is absent, so they can be called on an incomplete offer.
 * Purchase state lives in two places: the purchases left belong to the activated instance, while
 * pending purchases are kept in data for the whole offer type and looked up by instance id.
 * ConsumePendingPurchase changes both and then saves.
 */
#include "purchases/offers/SpecialOffer.h"

#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "liveops/features/IFeatureManager.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/offers/SpecialOffersHandler.h"
#include "purchases/store/InAppProduct.h"

#include <fmt/format.h>

namespace fizzmere::purchases::offers {

// The handler is copied into the base and only then moved into offersHandler; bases are
// initialised before members, so the order holds.
SpecialOffer::SpecialOffer(Ref<liveops::IFeatureManager> featureManager, Ref<ISpecialOffersHandler> handler,
                           Ref<ISpecialOfferValidator> validator, std::string featureInstanceId,
                           Ref<iap::IProducts> products, Ref<player_state::IUserSettings> userSettings,
                           Ref<ITextureFromUrlLoader> textureLoader)
    : SpecialOfferBase(std::move(featureManager), handler, std::move(validator), std::move(featureInstanceId)),
      offersHandler(std::move(handler)),
      products(std::move(products)),
      userSettings(std::move(userSettings)),
      textureLoader(std::move(textureLoader))
{}

// Null when the feature data is gone, which is why callers test the result before use.
Ref<SpecialOfferMetaData> SpecialOffer::GetMetaData() const
{
    const Ref<liveops::FeatureData> feature = GetFeatureData();
    return feature ? featureManager->GetFeatureInstanceMetaData<SpecialOfferMetaData>(feature) : nullptr;
}

std::optional<OfferOverviewBase> SpecialOffer::GetOverviewConfig() const
{
    const auto metaData = GetMetaData();
    if (!metaData || !metaData->overview)
        return std::nullopt;
    return *metaData->overview;
}

// Missing rewards give an empty list, which reward validation rejects.
std::vector<player_state::ItemAmount> SpecialOffer::GetReward() const
{
    const auto metaData = GetMetaData();
    return metaData && metaData->rewards ? metaData->rewards->reward : std::vector<player_state::ItemAmount>();
}

// Falls back to IAP, so an offer without an overview is never taken for a free one.
SpecialOfferTypeEnum SpecialOffer::GetType() const
{
    const auto metaData = GetMetaData();
    return metaData && metaData->overview ? metaData->overview->specialOfferType : SpecialOfferTypeEnum::IAP;
}

bool SpecialOffer::UsesAutomaticRewardLayout() const
{
    const auto metaData = GetMetaData();
    return !metaData || !metaData->rewards || metaData->rewards->automaticRewardLayout;
}

// An empty id stays empty rather than becoming the bare prefix, so callers can use empty() to test
// for a missing product.
std::string SpecialOffer::FullIdentifier(const std::optional<std::string>& productId)
{
    if (!productId || productId->empty())
        return "";
    return iap::InAppProductVelmoraInfo::IdentifierPrefix() + *productId;
}

// "250" gives 250, a missing or empty text gives 0, and "abc" gives -1. Price validation accepts
// the first two and rejects the last.
int SpecialOffer::ParseCoinPrice(const std::optional<std::string>& text)
{
    if (!text || text->empty())
        return 0;
    // A price that is no number must not sell the offer for nothing: it reads as negative, which fails validation.
    return TryParse<std::int32_t>(*text).value_or(-1);
}

// Gives an empty text both for no identifier and for a product that the list does not know.
std::string SpecialOffer::FormattedStorePrice(const std::string& fullIdentifier) const
{
    if (fullIdentifier.empty())
        return "";
    const Ref<iap::InAppProduct> product = products->GetProductFromIdentifier(fullIdentifier);
    return product ? product->FormattedPrice() : "";
}

std::string SpecialOffer::GetIAPIdentifierNow() const
{
    const auto metaData = GetMetaData();
    return metaData && metaData->newPrice ? FullIdentifier(metaData->newPrice->iapPriceNow) : "";
}

std::string SpecialOffer::GetIAPIdentifierBefore() const
{
    const auto metaData = GetMetaData();
    return metaData && metaData->oldPrice ? FullIdentifier(metaData->oldPrice->iapPriceBefore) : "";
}

// Display text only. A coin price is returned as written in the metadata, without parsing; use
// GetCoinPriceNow for the number. A free offer gives an empty text.
std::string SpecialOffer::GetPriceNow() const
{
    switch (GetType())
    {
    case SpecialOfferTypeEnum::IAP: return FormattedStorePrice(GetIAPIdentifierNow());
    case SpecialOfferTypeEnum::Coins:
    {
        const auto metaData = GetMetaData();
        return metaData && metaData->newPrice ? metaData->newPrice->coinPriceNow.value_or("") : "";
    }
    case SpecialOfferTypeEnum::Free: break;
    }
    return "";
}

std::string SpecialOffer::GetPriceBefore() const
{
    switch (GetType())
    {
    case SpecialOfferTypeEnum::IAP: return FormattedStorePrice(GetIAPIdentifierBefore());
    case SpecialOfferTypeEnum::Coins:
    {
        const auto metaData = GetMetaData();
        if (!metaData || !metaData->oldPrice)
            return "";
        // A store product given as the old price wins over the coin text. If that product is
        // unknown the result is empty; the coin text is not used instead.
        const std::string asStorePrice = FullIdentifier(metaData->oldPrice->coinPriceBeforeAsIAP);
        return asStorePrice.empty() ? metaData->oldPrice->coinPriceBefore.value_or("")
                                    : FormattedStorePrice(asStorePrice);
    }
    case SpecialOfferTypeEnum::Free: break;
    }
    return "";
}

int SpecialOffer::GetCoinPriceNow() const
{
    const auto metaData = GetMetaData();
    return metaData && metaData->newPrice ? ParseCoinPrice(metaData->newPrice->coinPriceNow) : 0;
}

int SpecialOffer::GetCoinPriceBefore() const
{
    const auto metaData = GetMetaData();
    return metaData && metaData->oldPrice ? ParseCoinPrice(metaData->oldPrice->coinPriceBefore) : 0;
}

bool SpecialOffer::HidePriceBefore() const
{
    const auto metaData = GetMetaData();
    return !metaData || !metaData->oldPrice || metaData->oldPrice->iapPriceBefore.value_or("").empty();
}

// Null while the offer is not activated, because the data belongs to the activated instance.
Ref<SpecialOfferInstanceCustomData> SpecialOffer::GetInstanceCustomData() const
{
    const auto instance = GetActivatedInstance();
    return instance ? As<SpecialOfferInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
}

// One purchase left keeps the offer, zero ends it. Missing instance data also counts as a reason
// to end.
bool SpecialOffer::ShouldDeactivate() const
{
    const auto data = GetInstanceCustomData();
    return !data || data->purchasesLeft < 1;
}

// Amount comes before id: 3 of "hammer" and 50 of "gold" give "3xhammer,50xgold". An offer without
// rewards gives an empty text.
std::string SpecialOffer::GetCommaSeparatedRewardList() const
{
    return Join(GetReward(), ",", [](const player_state::ItemAmount& reward) {
        return fmt::format("{}x{}", reward.amount, reward.itemId);
    });
}

// After the rewards comes one extra entry for the offer itself, with its type, instance id and
// amount 1. Two rewards therefore give three entries, and code that counts or lists the package
// must allow for that.
GameItemsPackage SpecialOffer::GetRewardsAsGameItemsPackage() const
{
    GameItemsPackage package;
    for (const player_state::ItemAmount& reward : GetReward())
        package.items.push_back({{"Inventory", reward.itemId}, reward.amount});
    package.items.push_back({{GetSpecialOfferType(), FeatureInstanceId()}, 1});
    return package;
}

// A missing address is passed to the loader as an empty string, so the loader is called in either
// case.
Ref<Texture> SpecialOffer::LoadTexture()
{
    const auto metaData = GetMetaData();
    return textureLoader->LoadTextureFromUrl(
        metaData && metaData->overview ? metaData->overview->textureURL.value_or("") : "");
}

Ref<Texture> SpecialOffer::LoadButtonTexture()
{
    const auto metaData = GetMetaData();
    return textureLoader->LoadTextureFromUrl(
        metaData && metaData->overview ? metaData->overview->buttonTextureURL.value_or("") : "");
}

// Data of the offer type, not of this instance, so entries in it must be told apart by instance
// id.
Ref<SpecialOfferCustomData> SpecialOffer::GetTypeCustomData() const
{
    return featureManager->GetFeatureTypeCustomData<SpecialOfferCustomData>(handler);
}

// Needs no activated instance: the answer comes from the type's data, and false is returned when
// there is none.
bool SpecialOffer::PendingPurchaseExists() const
{
    const auto data = GetTypeCustomData();
    return data && data->HasPendingPurchase(FeatureInstanceId());
}

// Each call takes one from purchasesLeft without looking for a pending entry first, so call it
// once per completed purchase. The two steps are independent: if the instance is no longer active,
// the pending entry is still removed.
void SpecialOffer::ConsumePendingPurchase()
{
    if (const auto data = GetInstanceCustomData())
        data->purchasesLeft -= 1;
    if (const auto data = GetTypeCustomData())
        data->RemovePendingPurchase(FeatureInstanceId());
    // Saved last, so the lower count and the removed entry are stored together.
    userSettings->SaveLocalSettings();
}

SpecialOfferFactory::SpecialOfferFactory(Ref<liveops::IFeatureManager> featureManager,
                                         Ref<ISpecialOffersHandler> handler, Ref<iap::IProducts> products,
                                         Ref<ISpecialOfferValidator> validator,
                                         Ref<ITextureFromUrlLoader> textureLoader,
                                         Ref<player_state::IUserSettings> userSettings)
    : featureManager(std::move(featureManager)),
      handler(std::move(handler)),
      products(std::move(products)),
      validator(std::move(validator)),
      textureLoader(std::move(textureLoader)),
      userSettings(std::move(userSettings))
{}

// Makes a new object on each call and keeps none; offers made for the same id share their state
// through the feature manager.
Ref<ISpecialOfferBase> SpecialOfferFactory::Create(const std::string& featureInstanceId)
{
    return New<SpecialOffer>(featureManager, handler, validator, featureInstanceId, products, userSettings,
                             textureLoader);
}

} // namespace fizzmere::purchases::offers
