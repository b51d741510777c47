/*
 * Lists the properties that a placement may override, by checking the attributes of each
 * component's described members. Every result pairs the member with its component, so that the
 * caller can set it without another search.
 */
#include "content/instantiator/SerializeProperty.h"

#include "core/types/Type.h"

namespace fizzmere::content {

std::vector<ComponentPropertyInfo> GetSerializedProperties(const SceneObject& object)
{
    std::vector<ComponentPropertyInfo> properties;
    for (const Ref<Component>& component : object.ComponentList())
        std::ranges::move(GetSerializedPropertiesFromComponent(component), std::back_inserter(properties));
    return properties;
}

std::vector<ComponentPropertyInfo> GetSerializedPropertiesFromComponent(const Weak<Component>& component)
{
    const Type* type = FindTypeOf(*component);
    // A component without a type description contributes nothing.
    if (!type)
        return {};

    std::vector<ComponentPropertyInfo> properties;
    for (const Member* member : type->Members())
    {
        // The first matching attribute decides, so a member is listed at most once.
        // ReadOnlyProperty passes no default, which later means the zero value.
        if (const auto* plain = member->FindOwnAttribute<SerializeProperty>())
            properties.push_back({member, component, plain->defaultValue});
        else if (const auto* text = member->FindOwnAttribute<SerializeLocalizableProperty>())
            properties.push_back({member, component, text->defaultValue, true});
        else if (member->FindOwnAttribute<ReadOnlyProperty>())
            properties.push_back({member, component});
    }
    return properties;
}

} // namespace fizzmere::content
