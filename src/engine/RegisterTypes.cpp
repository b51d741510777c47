#include "engine/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "engine/input/BoxCollider.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/scene/SceneObject.h"

namespace fizzmere::engine {

void RegisterTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Module("Engine");
    module.Add<SceneObject, Component>();
    module.Add<BoxCollider>();
    RegisterRenderTypes(module);
}

} // namespace fizzmere::engine
