#pragma once

#include "core/Any.h"

#include <string>
#include <vector>

// An asset model is the small hand-written class through which a module gets its templates and data assets.
// A manifest describes one for tools; the game never reads it.
namespace fizzmere::runtime {

enum class AssetSourceType
{
    Resources,
    AssetBundle,
};

enum class AssetUsageType
{
    /// The loaded asset itself.
    Get,
    /// A new instance of the loaded template.
    Create,
};

struct AssetModelMethod
{
    std::string returnType;

    /// False when the return type is an interface, to be found on the asset.
    bool returnTypeIsConcrete = true;
    AssetUsageType assetUsageType = AssetUsageType::Get;
    std::string methodName;
    std::string assetLocation;
};

class AssetModelManifest : public Object
{
public:
    std::string modelNamespace;
    std::string interfaceTypeName;
    std::string classTypeName;
    AssetSourceType assetSourceType = AssetSourceType::Resources;
    std::vector<AssetModelMethod> assetMethods;
};

/// The types that an asset can be offered as. Entry i of each list describes the same type; repeats stay.
class TypeAndNameList
{
public:
    /// The classes of the asset, or of all components beside it, must be registered.
    explicit TypeAndNameList(const Object& asset);

    const std::vector<std::string>& DisplayNames() const { return displayNames; }
    const std::vector<std::string>& ReturnTypeNames() const { return returnTypeNames; }
    const std::vector<const Type*>& ReturnTypes() const { return returnTypes; }

private:
    void AddClassAndInterfaces(const Type& type);
    void Add(const Type& type, std::string displayName);

    std::vector<std::string> displayNames;
    std::vector<std::string> returnTypeNames;
    std::vector<const Type*> returnTypes;
};

} // namespace fizzmere::runtime
