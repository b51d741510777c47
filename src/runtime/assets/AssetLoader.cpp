/*
 * Fetches an asset from a bundle by its bare name and lets the caller's modifier change it before
 * it is returned. Load passes an empty result on to its caller, while Require turns it into an
 * error.
 */
#include "runtime/assets/AssetLoader.h"

#include "core/Error.h"
#include "engine/resources/AssetBundle.h"
#include "runtime/assets/VelmoraPath.h"

namespace fizzmere::runtime::AssetLoader::detail {

using VelmoraPath::GetFileNameWithoutExtension;

Ref<Object> Load(AssetBundle& bundle, std::string_view subPath, const Type& type, const BlueprintModifier& modify)
{
    Ref<Object> asset = bundle.LoadAsset(GetFileNameWithoutExtension(subPath), type);
    // The modifier is optional, and calling an empty std::function would throw.
    if (const auto blueprint = As<SceneObject>(asset); blueprint && modify)
        modify(*blueprint);
    return asset;
}

Ref<Object> Require(AssetBundle& bundle, std::string_view subPath, const Type& type, const BlueprintModifier& modify)
{
    Ref<Object> asset = Load(bundle, subPath, type, modify);
    if (!asset)
        throw Error("Null object loaded from asset bundle : " + GetFileNameWithoutExtension(subPath));
    return asset;
}

} // namespace fizzmere::runtime::AssetLoader::detail
