#include "engine/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::engine {

void RegisterTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Module("Engine");
    module.Add<SceneObject, Component>();
}

} // namespace fizzmere::engine
