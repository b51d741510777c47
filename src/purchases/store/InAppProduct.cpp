#include "purchases/store/InAppProduct.h"

#include "runtime/system_info/SystemInfoHelper.h"

namespace fizzmere::purchases {

std::string InAppProductVelmoraInfo::IdentifierPrefix()
{
    // The builds for different stores share their products' ids.
    const std::string bundle = runtime::SystemInfoHelper::BundleIdentifier();
    const std::string store = runtime::SystemInfoHelper::GetStoreName();
    const bool namesStore = !store.empty() && bundle.ends_with(store);
    return (namesStore ? bundle.substr(0, bundle.rfind('.')) : bundle) + ".iap.";
}

} // namespace fizzmere::purchases
