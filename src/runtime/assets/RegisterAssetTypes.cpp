/*
 * Describes the asset types to the registry in three packages: editor tools, hashing and asset
 * models. Each field pairs a hand-written name with a member pointer, so the name need not match
 * the member. The two enums and the method record are registered ahead of the manifest types that
 * use them as fields.
 */
#include "runtime/assets/RegisterAssetTypes.h"

#include "core/types/TypeRegistry.h"
#include "runtime/assets/AssetMarkers.h"
#include "runtime/assets/AssetModelManifest.h"
#include "runtime/assets/ResourceReferences.h"

namespace fizzmere::runtime {

void RegisterAssetTypes(TypeRegistry& registry)
{
    TypeModule& tools = registry.Package("editor-tools");
    tools.Add<TextureResource>("TextureResource").Field("path", &TextureResource::path);
    tools.Add<AssetVersion>("AssetVersion")
        .Base<Component>()
        .Field("version", &AssetVersion::version)
        .Field("exampleAssetGuid", &AssetVersion::exampleAssetGuid);

    TypeModule& hashing = registry.Package("asset-hashing");
    hashing.Add<ForceNewHash>("ForceNewHash").Base<Component>().Field("version", &ForceNewHash::version);

    TypeModule& models = registry.Package("asset-models");
    // The names stand in the order of the enumerators, Resources and then AssetBundle. A new
    // enumerator needs its name added at the same position.
    models.Add<AssetSourceType>("VelmoraModules.AssetModels.AssetSourceType").Names({"Resources", "AssetBundle"});
    models.Add<AssetUsageType>("VelmoraModules.AssetModels.AssetUsageType").Names({"Get", "Create"});
    // These field names start with a capital although the members do not, whereas the manifest's
    // names below equal its members. Neither spelling can be derived from the other type's.
    models.Add<AssetModelMethod>("VelmoraModules.AssetModels.AssetModelMethod")
        .Field("ReturnType", &AssetModelMethod::returnType)
        .Field("ReturnTypeIsConcrete", &AssetModelMethod::returnTypeIsConcrete)
        .Field("AssetUsageType", &AssetModelMethod::assetUsageType)
        .Field("MethodName", &AssetModelMethod::methodName)
        .Field("AssetLocation", &AssetModelMethod::assetLocation);
    models.Add<AssetModelManifest>("VelmoraModules.AssetModels.AssetModelManifest")
        .Field("modelNamespace", &AssetModelManifest::modelNamespace)
        .Field("interfaceTypeName", &AssetModelManifest::interfaceTypeName)
        .Field("classTypeName", &AssetModelManifest::classTypeName)
        .Field("assetSourceType", &AssetModelManifest::assetSourceType)
        .Field("assetMethods", &AssetModelManifest::assetMethods);
}

} // namespace fizzmere::runtime
