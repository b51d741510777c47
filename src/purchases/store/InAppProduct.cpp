/*
 * Answers questions about a product from two sources: the configured info, present from
 * construction, and the store's details, which AddStoreInfo supplies later. Identifier, title and
 * formatted price fall back on the configuration, while the parsed price and currency code come
 * from the store alone. The full ids are built from the app's bundle identifier, and the
 * registration at the end ties the configuration's JSON keys to the fields.
 */
#include "purchases/store/InAppProduct.h"

#include "core/text/Numbers.h"
#include "core/types/TypeRegistry.h"
#include "runtime/configuration/ConfigGetter.h"
#include "runtime/system_info/SystemInfoHelper.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace fizzmere::purchases::iap {

std::string InAppProductVelmoraInfo::IdentifierPrefix()
{
    return GetIdentifierPrefix(runtime::SystemInfoHelper::BundleIdentifier(),
                               runtime::SystemInfoHelper::GetStoreName());
}

std::string InAppProductVelmoraInfo::GetIdentifierPrefix(const std::string& bundleIdentifier, const std::string& store)
{
    return RemoveStorePartFromBundleIdentifier(bundleIdentifier, store) + ".iap.";
}

std::string InAppProductVelmoraInfo::RemoveStorePartFromBundleIdentifier(const std::string& bundleIdentifier,
                                                                         const std::string& store)
{
    // The builds for different stores share their products' ids.
    if (store.empty() || !bundleIdentifier.ends_with(store))
        return bundleIdentifier;
    // The whole last segment goes, with its dot: "com.example.game.shop" with store "shop" becomes
    // "com.example.game". An identifier without a dot is kept as it is.
    const auto dot = bundleIdentifier.rfind('.');
    return dot == std::string::npos ? bundleIdentifier : bundleIdentifier.substr(0, dot);
}

// With the prefix "com.example.game.iap." the id "gems1" becomes "com.example.game.iap.gems1". An
// empty id stays empty, so it can't pass for a real id made of the prefix alone.
std::string InAppProductVelmoraInfo::FullIdentifier() const
{
    return identifier.empty() ? identifier : IdentifierPrefix() + identifier;
}

// The choice is made field by field, here and in the two methods below: an empty store field
// counts as missing, so one product can mix both sources.
std::string InAppProduct::Identifier() const
{
    return storeInfo && !storeInfo->productIdentifier.empty() ? storeInfo->productIdentifier
                                                              : velmoraInfo.FullIdentifier();
}

std::string InAppProduct::Title() const
{
    return storeInfo && !storeInfo->title.empty() ? storeInfo->title : velmoraInfo.title;
}

std::string InAppProduct::FormattedPrice() const
{
    return storeInfo && !storeInfo->formattedPrice.empty() ? storeInfo->formattedPrice : velmoraInfo.formattedPrice;
}

// Any other text, even an unknown one, counts as not consumable, and the comparison is
// case-sensitive.
bool InAppProduct::Consumable() const
{
    return velmoraInfo.productType.empty() || velmoraInfo.productType == InAppProductVelmoraInfo::CONSUMABLE;
}

// Unlike FormattedPrice, this never falls back on the configured price, so 0 can also mean that
// the price is unknown.
double InAppProduct::GetParsedLocalPrice() const
{
    return storeInfo ? TryParse<double>(storeInfo->price).value_or(0) : 0;
}

std::string InAppProduct::GetCurrencyCode() const
{
    return storeInfo ? storeInfo->currencyCode : "";
}

int InAppProduct::GetIntConvertedVelmoraInfoPrice() const
{
    const double hundredths = std::trunc(velmoraInfo.price * 100);
    // NaN has to be caught first, because clamp would let it through and converting it to int is
    // undefined.
    if (std::isnan(hundredths))
        return 0;
    // The clamp keeps the conversion within int's range: a price of 30000000 makes 3000000000
    // hundredths and gives 2147483647.
    return static_cast<int>(
        std::clamp<double>(hundredths, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// The strings are the configuration's JSON keys, separate from the C++ names: a field can be
// renamed freely, but a changed key no longer matches existing configuration.
void RegisterProductTypes(TypeModule& module)
{
    module.Add<InAppProductSaleInfo>("VelmoraModules.InAppPurchase.InAppProductSaleInfo")
        .Json("Amount", &InAppProductSaleInfo::amount)
        .Json("PercentageOff", &InAppProductSaleInfo::percentageOff);
    module.Add<InAppProductVelmoraInfo>("VelmoraModules.InAppPurchase.InAppProductVelmoraInfo")
        .Json("Identifier", &InAppProductVelmoraInfo::identifier)
        .Json("Title", &InAppProductVelmoraInfo::title)
        .Json("Description", &InAppProductVelmoraInfo::description)
        .Json("Price", &InAppProductVelmoraInfo::price)
        .Json("CurrencyCode", &InAppProductVelmoraInfo::currencyCode)
        .Json("FormattedPrice", &InAppProductVelmoraInfo::formattedPrice)
        .Json("Amount", &InAppProductVelmoraInfo::amount)
        .Json("ProductType", &InAppProductVelmoraInfo::productType)
        .Json("OnSale", &InAppProductVelmoraInfo::onSale);
    module.Add<IAPConfig>("IAPConfig")
        .Attributes(runtime::ConfigProviderAttribute{"IAPConfig"})
        .Json("InAppProducts", &IAPConfig::inAppProducts);
}

} // namespace fizzmere::purchases::iap
