/*
 * Loads the asset of a singleton class from the project path in its SingletonAssetPath attribute,
 * converted to a resource path first. A class without the attribute is logged and then refused
 * with an InvalidOperation error.
 */
#include "runtime/assets/SingletonAsset.h"

#include "core/Error.h"
#include "core/types/Type.h"
#include "engine/EngineLog.h"
#include "engine/resources/Resources.h"
#include "runtime/tools/AssetPathUtility.h"

namespace fizzmere::runtime {

Ref<Object> LoadSingletonAsset(const Type& type)
{
    const auto* location = type.FindOwnAttribute<SingletonAssetPath>();
    if (!location)
    {
        const std::string message = type.Name() + " class needs [SingletonAssetPath] attribute!";
        EngineLog::Error(message);
        throw Error(ErrorKind::InvalidOperation, message);
    }
    return Resources::Library().Load(AssetPathUtility::AssetPathToResourcePath(location->path), type);
}

} // namespace fizzmere::runtime
