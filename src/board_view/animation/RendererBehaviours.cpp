/*
 * Sets draw order from depth, ties an object to a particle and pauses an emitter after a delay.
 * The sorting runs once per enabling, so objects that move later keep their orders until the next
 * one. The other two work frame by frame on the emitter they refer to.
 */
#include "board_view/animation/RendererBehaviours.h"

#include "core/types/TypeBuilder.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace fizzmere::board_view {
namespace {

void CollectTree(SceneObject& root, std::vector<SceneObject*>& objects)
{
    objects.push_back(&root);
    for (const Ref<SceneObject>& child : root.ChildList())
        CollectTree(*child, objects);
}

} // namespace

void SortTransformChildrenByZ::Describe(TypeBuilder<SortTransformChildrenByZ>& type)
{
    type.Name("SortTransformChildrenByZ")
        .Base<Component>()
        .Field("additionalTransforms", &SortTransformChildrenByZ::additionalTransforms);
}

void SortTransformChildrenByZ::OnEnabled()
{
    std::vector<SceneObject*> objects;
    CollectTree(*Owner(), objects);
    for (const Weak<SceneObject>& root : additionalTransforms)
        CollectTree(*root, objects);

    // The largest z comes first and gets order 0. At equal z the stable sort keeps the order of
    // collection, in which a parent stands before its children.
    std::ranges::stable_sort(objects, std::greater(), [](const SceneObject* object) { return object->Position().z; });
    for (int i = 0; i < std::ssize(objects); ++i)
    {
        // Objects without a renderer still use up a number: if the second of three has none, the
        // others get 0 and 2.
        if (const Weak<Renderer> renderer = objects[i]->GetComponent<Renderer>())
            renderer->SetSortingOrder(i);
    }
}

void ParticleFollower::Describe(TypeBuilder<ParticleFollower>& type)
{
    type.Name("ParticleFollower").Base<Component>().Field("particleSystem", &ParticleFollower::particleSystem);
}

void ParticleFollower::LateUpdate()
{
    if (!particleSystem || particleSystem->Particles().empty())
        return;
    const Particle& particle = particleSystem->Particles().front();
    Owner()->SetLocalPosition(particle.position);
    Owner()->SetEulerAngles({0, 0, -particle.rotation});
}

void PauseParticleSystem::Describe(TypeBuilder<PauseParticleSystem>& type)
{
    type.Name("PauseParticleSystem")
        .Base<Component>()
        .Field("particleSystem", &PauseParticleSystem::particleSystem)
        .Field("delay", &PauseParticleSystem::delay);
}

void PauseParticleSystem::Update()
{
    // The field itself is the countdown. The frame that brings it to zero or below does not pause
    // yet; the next one does.
    if (delay > 0)
        delay -= Time::DeltaTime();
    else if (!particleSystem->IsPaused())
        particleSystem->Pause();
}

} // namespace fizzmere::board_view
