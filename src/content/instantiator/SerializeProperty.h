#pragma once

#include "core/types/Member.h"
#include "engine/scene/SceneObject.h"

#include <string>
#include <vector>

namespace fizzmere::content {

/// Marks a described member of a component as one that a placement of its template may override.
/// A placement that does not name it sets it to the default, or to its zero value when there is none.
struct SerializeProperty
{
    Any defaultValue;
};

/// The same for a text that is translated first.
struct SerializeLocalizableProperty
{
    Any defaultValue;
};

/// The same as a SerializeProperty without a default.
struct ReadOnlyProperty
{};

/// One overridable property of one component.
struct ComponentPropertyInfo
{
    const Member* propertyInfo = nullptr;
    Weak<Component> component;
    Any defaultValue;
    bool isLocalizable = false;
};

/// The target of a message, such as a button's click.
struct MethodReference
{
    Weak<SceneObject> receiver;
    std::string message;

    bool operator==(const MethodReference& other) const
    {
        return receiver.Get() == other.receiver.Get() && message == other.message;
    }
};

/// In the order of the components on this object alone, and of each one's description.
std::vector<ComponentPropertyInfo> GetSerializedProperties(const SceneObject& object);
std::vector<ComponentPropertyInfo> GetSerializedPropertiesFromComponent(const Weak<Component>& component);

} // namespace fizzmere::content
