#include "content/RegisterTypes.h"

#include "content/bundles/RegisterBundleTypes.h"
#include "content/url_caching/UrlCacher.h"
#include "core/types/TypeRegistry.h"

namespace fizzmere::content {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    UrlCacher::RegisterEvents(registry.Package("url-caching"));
    RegisterBundleTypes(registry);
}

} // namespace fizzmere::content
