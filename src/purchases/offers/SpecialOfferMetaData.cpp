/*
 * Supplies the behaviour behind the special-offer records: names for the two enumerations, the
 * completeness test, the pending-purchase list and the registration that binds fields to JSON
 * keys. Registration ties the C++ members to fixed strings, so the data format depends on those
 * strings and not on the member names. Base records are registered ahead of the records that
 * extend them. The pending-purchase list and the cool-down time sit in the same type-wide record,
 * while the purchases left and the last showing belong to one offer instance.
 */
#include "purchases/offers/SpecialOfferMetaData.h"

#include "core/types/TypeRegistry.h"
#include "runtime/configuration/ConfigGetter.h"

#include <algorithm>

namespace fizzmere::purchases::offers {

std::string ToString(SpecialOfferTypeEnum type)
{
    switch (type)
    {
    case SpecialOfferTypeEnum::IAP: return "IAP";
    case SpecialOfferTypeEnum::Coins: return "Coins";
    case SpecialOfferTypeEnum::Free: return "Free";
    }
    // Reached for a number cast to the enumeration that matches none of its values, so 7 gives
    // "7". The switch has no default, which lets compilers that check enumeration switches warn
    // here when a value is added.
    return std::to_string(int(type));
}

std::string ToString(SpecialOfferTemplate offerTemplate)
{
    switch (offerTemplate)
    {
    case SpecialOfferTemplate::PricePositionToTheRight: return "PricePositionToTheRight";
    case SpecialOfferTemplate::PricePositionOnBuyButton: return "PricePositionOnBuyButton";
    }
    // Same fallback as for the offer type: an unmatched 5 gives "5", not an empty name.
    return std::to_string(int(offerTemplate));
}

bool SpecialOfferMetaData::IsComplete() const
{
    // Tests presence only. A rewards record with an empty list still counts, and so does a
    // newPrice that holds neither price. backwardsCompatibility is not tested, so metadata without
    // the top-level "TextureURL" can be complete.
    return overview && newPrice && oldPrice && discount && timer && buyNow && purchaseCount && rewards;
}

void SpecialOfferCustomData::AddPendingPurchase(const std::string& featureInstanceId)
{
    // An id added twice needs two removals before HasPendingPurchase() turns false.
    pendingPurchases.push_back(featureInstanceId);
}

bool SpecialOfferCustomData::HasPendingPurchase(const std::string& featureInstanceId) const
{
    return std::ranges::find(pendingPurchases, featureInstanceId) != pendingPurchases.end();
}

void SpecialOfferCustomData::RemovePendingPurchase(const std::string& featureInstanceId)
{
    // An unknown id leaves the list unchanged; the check against end() is needed because erasing
    // end() is undefined behaviour. Removing "a" from {"a", "b", "a"} leaves {"b", "a"}, with the
    // order of the rest kept.
    if (const auto found = std::ranges::find(pendingPurchases, featureInstanceId); found != pendingPurchases.end())
        pendingPurchases.erase(found);
}

void RegisterSpecialOfferDataTypes(TypeModule& module)
{
    // The two prefixes are part of the registered type names: the shared base records use common,
    // the offer's own records use model.
    const std::string model = "VelmoraModules.SpecialOffers.Model.";
    const std::string common = "VelmoraModules.SpecialOffersCommon.Model.";
    // These spellings match ToString(), but the two lists are separate, so a new enumerator has to
    // be added to both.
    module.Add<SpecialOfferTypeEnum>(model + "SpecialOfferTypeEnum")
        .Values({{"IAP", SpecialOfferTypeEnum::IAP},
                 {"Coins", SpecialOfferTypeEnum::Coins},
                 {"Free", SpecialOfferTypeEnum::Free}});
    module.Add<SpecialOfferTemplate>(model + "SpecialOfferTemplate")
        .Values({{"PricePositionToTheRight", SpecialOfferTemplate::PricePositionToTheRight},
                 {"PricePositionOnBuyButton", SpecialOfferTemplate::PricePositionOnBuyButton}});

    // Registered under its bare name, without the model prefix, and tagged with the configuration
    // section it belongs to.
    module.Add<SpecialOffersConfig>("SpecialOffersConfig")
        .Attributes(runtime::ConfigProviderAttribute{"SpecialOffersConfig"})
        .Json("GlobalCooldown", &SpecialOffersConfig::globalCooldown)
        .Json("MinimumLevel", &SpecialOffersConfig::minimumLevel)
        .Json("FeatureNotificationSettings", &SpecialOffersConfig::featureNotificationSettings);

    // The six label records that follow name this type as their base instead of listing its five
    // keys again.
    module.Add<LabelConfig>(model + "LabelConfig")
        .Json("OverrideColor", &LabelConfig::overrideColor)
        .Json("LabelColor", &LabelConfig::labelColor)
        .Json("OverrideStrokeColor", &LabelConfig::overrideStrokeColor)
        .Json("StrokeColor", &LabelConfig::strokeColor)
        .Json("EnableShadow", &LabelConfig::enableShadow);
    module.Add<SpecialOfferNewPrice>(model + "SpecialOfferNewPrice")
        .Base<LabelConfig>()
        .Json("IapPriceNow", &SpecialOfferNewPrice::iapPriceNow)
        .Json("CoinPriceNow", &SpecialOfferNewPrice::coinPriceNow);
    module.Add<SpecialOfferOldPrice>(model + "SpecialOfferOldPrice")
        .Base<LabelConfig>()
        .Json("IapPriceBefore", &SpecialOfferOldPrice::iapPriceBefore)
        .Json("CoinPriceBefore", &SpecialOfferOldPrice::coinPriceBefore)
        .Json("CoinPriceBeforeAsIAP", &SpecialOfferOldPrice::coinPriceBeforeAsIAP);
    module.Add<SpecialOfferDiscount>(model + "SpecialOfferDiscount")
        .Base<LabelConfig>()
        .Json("PriceReduction", &SpecialOfferDiscount::priceReduction);
    module.Add<SpecialOfferTimer>(model + "SpecialOfferTimer")
        .Base<LabelConfig>()
        .Json("ShowLabel", &SpecialOfferTimer::showLabel);
    module.Add<SpecialOfferBuyNow>(model + "SpecialOfferBuyNow")
        .Base<LabelConfig>()
        .Json("ShowLabel", &SpecialOfferBuyNow::showLabel);
    module.Add<SpecialOfferPurchaseCount>(model + "SpecialOfferPurchaseCount")
        .Base<LabelConfig>()
        .Json("Amount", &SpecialOfferPurchaseCount::amount);

    // Key casing is part of the data format and is not uniform: the keys here start in lower case,
    // while "SpecialOfferType" in the derived record starts in upper case. Keep each spelling as
    // it is.
    module.Add<OfferOverviewBase>(common + "OfferOverviewBase")
        .Json("analyticsId", &OfferOverviewBase::analyticsId)
        .Json("notificationDisplayName", &OfferOverviewBase::notificationDisplayName)
        .Json("levelRequired", &OfferOverviewBase::levelRequired)
        .Json("priority", &OfferOverviewBase::priority);
    module.Add<SpecialOfferOverview>(model + "SpecialOfferOverview")
        .Base<OfferOverviewBase>()
        .Json("SpecialOfferType", &SpecialOfferOverview::specialOfferType)
        .Json("SpecialOfferTemplate", &SpecialOfferOverview::specialOfferTemplate)
        .Json("ShowDismissButton", &SpecialOfferOverview::showDismissButton)
        .Json("textureURL", &SpecialOfferOverview::textureURL)
        .Json("buttonTextureURL", &SpecialOfferOverview::buttonTextureURL);
    module.Add<SpecialOfferRewards>(model + "SpecialOfferRewards")
        .Json("automaticRewardLayout", &SpecialOfferRewards::automaticRewardLayout)
        .Json("reward", &SpecialOfferRewards::reward);

    // The first eight keys fill the records that IsComplete() tests. The ninth, "TextureURL", is a
    // different field from the overview's "textureURL": the names differ only in the first letter,
    // and the two sit at different levels of the JSON.
    module.Add<SpecialOfferMetaData>(model + "SpecialOfferMetaData")
        .Base<liveops::FeatureMetaData>()
        .Json("Overview", &SpecialOfferMetaData::overview)
        .Json("NewPrice", &SpecialOfferMetaData::newPrice)
        .Json("OldPrice", &SpecialOfferMetaData::oldPrice)
        .Json("Discount", &SpecialOfferMetaData::discount)
        .Json("Timer", &SpecialOfferMetaData::timer)
        .Json("BuyNow", &SpecialOfferMetaData::buyNow)
        .Json("PurchaseCount", &SpecialOfferMetaData::purchaseCount)
        .Json("Rewards", &SpecialOfferMetaData::rewards)
        .Json("TextureURL", &SpecialOfferMetaData::backwardsCompatibility);

    // The cool-down time travels under the short key "gct". Changing a key here would keep data
    // already written under the old one from reaching its field.
    module.Add<SpecialOfferCustomData>(model + "SpecialOfferCustomData")
        .Base<liveops::FeatureTypeCustomData>()
        .Json("gct", &SpecialOfferCustomData::globalCooldownTimestamp)
        .Json("pendingPurchases", &SpecialOfferCustomData::pendingPurchases);
    module.Add<SpecialOfferInstanceCustomDataBase>(common + "SpecialOfferInstanceCustomDataBase")
        .Base<liveops::FeatureInstanceCustomData>()
        .Json("DidShowTimeStamp", &SpecialOfferInstanceCustomDataBase::didShowTimeStamp);
    // Adds only the purchase counter, under "pl"; the last showing time is registered with the
    // base.
    module.Add<SpecialOfferInstanceCustomData>(model + "SpecialOfferInstanceCustomData")
        .Base<SpecialOfferInstanceCustomDataBase>()
        .Json("pl", &SpecialOfferInstanceCustomData::purchasesLeft);
}

} // namespace fizzmere::purchases::offers
