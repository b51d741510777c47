#pragma once

#include "runtime/assets/TypeQuery.h"

#include <functional>
#include <string_view>

// Loads templates and assets from the downloadable bundles.

namespace fizzmere {
class AssetBundle;
}

/// Loads from a bundle by the bare file name of a path: its directories and extension are dropped.
namespace fizzmere::runtime::AssetLoader {

/// Receives a loaded template, the shared one and no copy, before the result is taken from it.
using BlueprintModifier = std::function<void(SceneObject&)>;

namespace detail {

Ref<Object> Load(AssetBundle& bundle, std::string_view subPath, const Type& type, const BlueprintModifier& modify);
Ref<Object> Require(AssetBundle& bundle, std::string_view subPath, const Type& type, const BlueprintModifier& modify);

} // namespace detail

/// For a component class, that component of the template, if it has one. Throws when the asset is missing.
template <class T>
Ref<T> GetAsset(AssetBundle& bundle, std::string_view subPathWithExtension, const BlueprintModifier& modify = {})
{
    if constexpr (std::is_base_of_v<Component, T>)
        return GetAsset<SceneObject>(bundle, subPathWithExtension, modify)->template GetComponent<T>().Lock();
    else
        return Cast<T>(detail::Require(bundle, subPathWithExtension, TypeOf<T>(), modify));
}

template <class T>
Ref<T> GetAssetImplementingType(AssetBundle& bundle, std::string_view subPathWithExtension,
                                const BlueprintModifier& modify = {})
{
    const Ref<Object> asset = detail::Load(bundle, subPathWithExtension, TypeOf<Object>(), modify);
    return TypeQuery::FindImplementationOfTypeOnAsset<T>(asset).Lock();
}

} // namespace fizzmere::runtime::AssetLoader
