#include "runtime/assets/SingletonAsset.h"

#include "core/Error.h"
#include "core/types/Type.h"
#include "engine/EngineLog.h"
#include "engine/resources/Resources.h"

namespace fizzmere::runtime {

std::string AssetPathToResourcePath(std::string_view assetPath)
{
    constexpr std::string_view folder = "Resources/";
    if (const std::size_t start = assetPath.find(folder); start != std::string_view::npos)
        assetPath.remove_prefix(start + folder.size());
    return std::string(assetPath.substr(0, assetPath.rfind('.')));
}

Ref<Object> LoadSingletonAsset(const Type& type)
{
    const auto* location = type.FindOwnAttribute<SingletonAssetPath>();
    if (!location)
    {
        const std::string message = type.Name() + " class needs [SingletonAssetPath] attribute!";
        EngineLog::Error(message);
        throw Error(ErrorKind::InvalidOperation, message);
    }
    return Resources::Library().Load(AssetPathToResourcePath(location->path), type);
}

} // namespace fizzmere::runtime
