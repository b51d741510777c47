/*
 * Looks up the instance ids and raw metadata of one handler's features, and turns a raw table into
 * a typed object. Both lookups go through the scheduled features first and the activated instances
 * second, so the ids and the metadata found for them follow the same precedence.
 */
#include "liveops/prerequisites/FeatureMetaDataPrerequisites.h"

#include "foundation/boot/SystemBuilder.h"
#include "liveops/features/LogCategory.h"
#include "runtime/json/JsonSerializer.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::liveops {

std::vector<std::string> FeatureInstanceIds::Get()
{
    std::vector<std::string> ids;
    const auto add = [&](const std::string& id) {
        // A feature that is both scheduled and activated is listed once, at its first place, so
        // its prerequisites are not collected twice.
        if (std::ranges::find(ids, id) == ids.end())
            ids.push_back(id);
    };
    for (const Ref<FeatureData>& feature : unfilteredFeatures->GetAvailableFeaturesForHandler(handler))
        add(feature->Id());
    for (const IFeatureManager::ActivatedInstance& instance : unfilteredFeatures->GetActiveFeaturesForHandler(handler))
        add(instance->Id());
    return ids;
}

namespace detail {

Ref<JsonMap> FindFeatureMetaData(const IFeatureManager::Handler& handler, IUnfilteredFeatures& unfilteredFeatures,
                                 const std::string& id)
{
    // The first match decides, even if its metadata is empty; the activated instances are then not
    // searched.
    for (const Ref<FeatureData>& feature : unfilteredFeatures.GetAvailableFeaturesForHandler(handler))
        if (feature->Id() == id)
            return feature->metaData;
    for (const IFeatureManager::ActivatedInstance& instance : unfilteredFeatures.GetActiveFeaturesForHandler(handler))
        if (instance->Id() == id)
        {
            const Ref<FeatureData> feature = instance->GetFeatureData();
            return feature ? feature->metaData : nullptr;
        }
    return nullptr;
}

Ref<FeatureMetaData> ReadFeatureMetaData(const Type& metaDataClass, const Ref<JsonMap>& table, const std::string& id)
{
    try
    {
        const Any decoded = runtime::JsonSerializer::HashtableToObject(metaDataClass, table);
        return decoded.IsNone() ? nullptr : decoded.Get<Ref<FeatureMetaData>>();
    }
    catch (const std::exception& error)
    {
        // A table that cannot be read costs only its own feature: the collector skips the empty
        // result and goes on with the other ids.
        runtime::Log::Warning(FeatureManagerLog, [&] {
            return fmt::format("The metadata of {} is no {}: {}", id, metaDataClass.FullName(), error.what());
        });
        return nullptr;
    }
}

} // namespace detail

foundation::SystemBuilder FeatureAssetsPrerequisitesComposer()
{
    return [](Ref<IUnfilteredFeatures> unfilteredFeatures) {
        return foundation::Publish<IFeatureMetaDataPrerequisitesProviderFactory>(
            New<FeatureMetaDataPrerequisitesProviderFactory>(unfilteredFeatures));
    };
}

} // namespace fizzmere::liveops
