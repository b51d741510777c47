#pragma once

#include "core/OrderedMap.h"
#include "engine/resources/Resources.h"
#include "runtime/logging/Log.h"

#include <fmt/format.h>

namespace fizzmere::player_state {

/// The base of a manager whose items each have a presentation asset: a TMeta with a described `name`, which is the id.
template <class TMeta>
class ManagerWithMetaData : public virtual Object
{
public:
    /// Empty when the asset is no T. A missing one is also logged as an error.
    template <class T = TMeta>
    Ref<T> GetMetaData(const std::string& item) const
    {
        if (cachedMetaDataPerItem.contains(item))
            return As<T>(cachedMetaDataPerItem.at(item));
        runtime::Log::Error("MetaData", fmt::format("No meta data asset found for '{}' in folder '{}'", item, folder));
        return nullptr;
    }

    template <class T>
    std::vector<Ref<T>> GetAllMetaDataOf() const
    {
        std::vector<Ref<T>> all;
        for (const auto& entry : cachedMetaDataPerItem)
            if (Is<T>(entry.second))
                all.push_back(As<T>(entry.second));
        return all;
    }

    std::vector<Ref<TMeta>> GetAllMetaData() const { return GetAllMetaDataOf<TMeta>(); }

protected:
    /// Loads the assets of a folder once: of the resources, when the path names the folder they lie in.
    explicit ManagerWithMetaData(std::string metaDataAssetFolder) : folder(std::move(metaDataAssetFolder))
    {
        constexpr std::string_view resources = "Resources/";
        const std::size_t start = folder.find(resources);
        const std::string path = start == std::string::npos ? folder : folder.substr(start + resources.size());
        for (const Ref<TMeta>& asset : Resources::LoadAll<TMeta>(path))
            cachedMetaDataPerItem[asset->name] = asset;
    }

private:
    std::string folder;
    OrderedMap<std::string, Ref<TMeta>> cachedMetaDataPerItem;
};

} // namespace fizzmere::player_state
