/*
 * Fills the registry's "Engine" module, adding some types directly and leaving rendering,
 * animation, resources and skeletons to their own functions.
 */
#include "engine/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "engine/animation/RegisterAnimationTypes.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/input/BoxCollider.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/pool/SpawnPool.h"
#include "engine/render/RegisterRenderTypes.h"
#include "engine/resources/RegisterResourceTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonFile.h"

namespace fizzmere::engine {

void RegisterTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Module("Engine");
    // Component goes in with the first call, ahead of the types that name it as their base, such
    // as ClipPlayer and SpawnPool below.
    module.Add<SceneObject, Component>();
    module.Add<BoxCollider>();
    RegisterRenderTypes(module);
    RegisterAnimationTypes(module);
    RegisterResourceTypes(module);
    RegisterSkeletonTypes(module);
    module.Add<ParticleEmitter, SoundSource>();
    module.Add<SoundClip>("SoundClip");
    module.Add<SpawnPool>("SpawnPool").Base<Component>();
}

} // namespace fizzmere::engine
