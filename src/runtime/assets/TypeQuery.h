#pragma once

#include "core/object/Ref.h"
#include "core/types/Type.h"
#include "engine/scene/SceneObject.h"

/// Finds the object that implements a wanted interface on a loaded or instantiated asset.
namespace fizzmere::runtime::TypeQuery {

namespace detail {

[[noreturn]] void ThrowNoComponent(const Type& wanted);
[[noreturn]] void ThrowNotImplemented(const Type& wanted);

} // namespace detail

/// The first component that is a T. Throws when there is none.
template <class T>
Weak<T> FindImplementationOfTypeOnBlueprint(const SceneObject& object)
{
    const Weak<T> component = object.GetComponent<T>();
    if (!component)
        detail::ThrowNoComponent(TypeOf<T>());
    return component;
}

/// For a scene object its first component that is a T, for any other asset the asset itself. Throws when that fails.
/// The scene, or the library that loaded the asset, owns the result.
template <class T>
Weak<T> FindImplementationOfTypeOnAsset(const Weak<Object>& asset)
{
    if (const auto object = As<SceneObject>(asset))
        return FindImplementationOfTypeOnBlueprint<T>(*object);
    if (!Is<T>(asset))
        detail::ThrowNotImplemented(TypeOf<T>());
    return As<T>(asset);
}

} // namespace fizzmere::runtime::TypeQuery
