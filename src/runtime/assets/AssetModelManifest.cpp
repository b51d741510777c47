/*
 * Collects the types an asset can be offered as, in three parallel lists that grow together in
 * Add. A scene object yields its own type first, then the class and interfaces of each component;
 * any other asset yields just its own class and interfaces.
 */
#include "runtime/assets/AssetModelManifest.h"

#include "core/types/Type.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::runtime {

TypeAndNameList::TypeAndNameList(const Object& asset)
{
    const auto* component = dynamic_cast<const Component*>(&asset);
    // A component stands for its whole owner. One without an owner is listed like a plain asset.
    const auto* object = component ? component->Owner().Get() : dynamic_cast<const SceneObject*>(&asset);
    if (!object)
    {
        AddClassAndInterfaces(TypeOf(asset));
        return;
    }

    Add(TypeOf<SceneObject>(), TypeOf<SceneObject>().Name());
    for (const Ref<Component>& each : object->ComponentList())
        AddClassAndInterfaces(TypeOf(*each));
}

void TypeAndNameList::AddClassAndInterfaces(const Type& type)
{
    Add(type, type.Name());
    for (const Type* interface : type.Interfaces())
        Add(*interface, "  " + interface->Name() + " (Interface)");
}

void TypeAndNameList::Add(const Type& type, std::string displayName)
{
    displayNames.push_back(std::move(displayName));
    returnTypeNames.push_back(type.FullName());
    returnTypes.push_back(&type);
}

} // namespace fizzmere::runtime
