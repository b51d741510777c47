/*
 * Drives four pieces of scenery from per-frame updates: effects spawned at random intervals, a
 * scrolling texture, parallax layers and a character that looks at the pointer. The spawner runs
 * one coroutine for each entry and steps them itself, and it lists the effects it has spawned so
 * that it can end them when disabled. The parallax needs Initialize before it moves, because that
 * call records where each layer rests. The look blends five looping animation tracks by weight.
 */
#include "board_view/effects/AmbientEffects.h"

#include "board_view/effects/EffectPool.h"
#include "board_view/effects/SpawnedEffect.h"
#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"
#include "ui/widgets/UIElement.h"

#include <numeric>

namespace fizzmere::board_view {

namespace {

struct Look
{
    const char* suffix;
    Vector2 direction;
};

/// By track.
const std::array<Look, 5> looks{
    {{"Base", {}}, {"Up", {0, 1}}, {"Right", {1, 0}}, {"Down", {0, -1}}, {"Left", {-1, 0}}}};

/// 1 within 45 degrees, falling to 0 at 90. Both are unit vectors, or `look` is zero.
float WeightByAngle(Vector2 look, Vector2 direction)
{
    if (look == Vector2())
        return 1;
    // Rounding can push the dot product just past 1, where acos gives no number.
    const float angle = std::acos(Clamp(glm::dot(look, direction), -1, 1)) * radiansToDegrees;
    // At 60 degrees this is (60 - 90) / (45 - 90), about 0.67.
    return InverseLerp(90, 45, angle);
}

} // namespace

void EffectSpawner::Describe(TypeBuilder<EffectSpawner>& type)
{
    type.Name("EffectSpawner").Base<Component>().Field("spawners", &EffectSpawner::spawners);
}

void EffectSpawner::OnStarted()
{
    // Each coroutine takes its spawner by value, so later changes to the list do not reach it.
    for (const Spawner& spawner : spawners)
        spawnFibers.push_back(New<Fiber>(SpawnLoop(spawner), FiberBucket::Manual));
}

void EffectSpawner::Update()
{
    for (const Ref<Fiber>& fiber : spawnFibers)
        fiber->Step();
}

void EffectSpawner::OnDisabled()
{
    // The list is emptied first: `onFinished` erases from it, which would upset a loop over the
    // same vector.
    for (const Weak<SpawnedEffect>& effect : std::exchange(spawnedEffects, {}))
        if (effect)
            effect->Terminate();
}

void EffectSpawner::OnDestroyed()
{
    spawnFibers.clear();
}

Routine EffectSpawner::SpawnLoop(Spawner spawner)
{
    for (;;)
    {
        // A pause of nothing would never give the frame back.
        co_yield FiberHelper::Wait(std::max(Random::Range(spawner.minFrequency, spawner.maxFrequency), 1e-6f));
        Spawn(spawner);
    }
}

void EffectSpawner::Spawn(const Spawner& spawner)
{
    const SceneObject& location = *spawner.spawnLocation;
    const Weak<SpawnedEffect> effect = EffectPool::Instance()->SpawnEffect(spawner.effect, {}, location.Layer());
    if (!effect || !effect->Owner()->IsActiveSelf())
        return;

    // The location's depth replaces the one that the pool chose.
    effect->Owner()->SetPosition(location.Position());
    if (const auto element = ui::GetElement(*effect); element && ui::GetElement(location))
        element->SetSizeAndDoLayout(ui::GetElementSize(location));

    spawnedEffects.push_back(effect);
    // A pooled effect can outlive this component, hence the weak reference.
    effect->onFinished = [self = Weak(this), effect] {
        if (self)
            std::erase(self->spawnedEffects, effect);
    };
}

void ScrollingResourceQuad::Describe(TypeBuilder<ScrollingResourceQuad>& type)
{
    type.Name("ScrollingResourceQuad").Base<Component>().Field("scrollSpeed", &ScrollingResourceQuad::scrollSpeed);
}

void ScrollingResourceQuad::Update()
{
    scrollOffset += scrollSpeed * Time::DeltaTime();

    // A widget gets its renderer and its material only when it is first drawn.
    const auto renderer = Owner()->GetComponent<Renderer>();
    if (const Ref<Material> material = renderer ? renderer->SharedMaterial() : nullptr)
        material->SetTextureOffset(scrollOffset);
}

void SkyBackground::Describe(TypeBuilder<SkyBackground>& type)
{
    type.Name("SkyBackground")
        .Base<Component>()
        .Field("emptyArea", &SkyBackground::emptyArea)
        .Field("layers", &SkyBackground::layers);
}

void SkyBackground::Initialize(Weak<SceneObject> followed)
{
    parallaxTransform = std::move(followed);
    for (Layer& layer : layers)
    {
        // A second call would take the layers' current places as their resting ones.
        layer.source = layer.transform->Position();
        layer.dest = layer.source - Vector3(0, emptyArea->Size().y, 0);
    }
    Update();
}

void SkyBackground::Update()
{
    if (!parallaxTransform)
        return;
    const float y = emptyArea->Owner()->InverseTransformPoint(parallaxTransform->Position()).y;
    // In an area 10 high, a local y of 5 gives 0, 0 gives 0.5 and -5 gives 1. A `moveFactor` of
    // 0.4 then lowers a layer by 0, 2 and 4; beyond the edges it moves on, as nothing is clamped.
    const float fromTop = 0.5f - y / emptyArea->Size().y;
    for (const Layer& layer : layers)
        layer.transform->SetPosition(LerpUnclamped(layer.source, layer.dest, layer.moveFactor * fromTop));
}

void SpineLookAt::Describe(TypeBuilder<SpineLookAt>& type)
{
    type.Name("SpineLookAt")
        .Base<Component>()
        .Field("spine", &SpineLookAt::spine)
        .Field("anim", &SpineLookAt::anim)
        .Field("referenceCube", &SpineLookAt::referenceCube)
        .Field("lookAtSpeed", &SpineLookAt::lookAtSpeed)
        .Field("useFirstMethod", &SpineLookAt::useFirstMethod);
}

void SpineLookAt::OnStarted()
{
    for (int track = 0; track < std::ssize(looks); ++track)
        spine->Tracks().Set(track, anim + looks[track].suffix, true);
}

void SpineLookAt::Update()
{
    if (Camera::All().empty())
        return;
    const Vector3 pointer = Camera::All().front()->ScreenToWorldPoint({Input::MousePosition(), 0});
    const Vector2 offset(pointer - Owner()->Position());
    if (referenceCube)
        referenceCube->SetLocalEulerAngles({0, 0, std::atan2(offset.y, offset.x) * radiansToDegrees});
    const Vector2 look = glm::length(offset) > 1e-5f ? glm::normalize(offset) : Vector2();

    // `neutralMix` is 0 when the base look shows alone and 1 when the directions have all the
    // weight.
    std::array<float, looks.size()> weights{1 - neutralMix};
    for (std::size_t track = 1; track < looks.size(); ++track)
    {
        const Vector2 direction = looks[track].direction;
        weights[track] =
            neutralMix * (useFirstMethod ? std::max(glm::dot(look, direction), 0.f) : WeightByAngle(look, direction));
    }
    // The angle weights can add up to more than 1, so they are scaled back. A look 30 degrees
    // above right, fully mixed, weighs right 1 and up 0.67, which become 0.6 and 0.4.
    const float sum = useFirstMethod ? 1 : std::accumulate(weights.begin(), weights.end(), 0.f);
    for (int track = 0; track < std::ssize(looks); ++track)
        if (const Ref<TrackEntry> entry = spine->Tracks().Current(track))
            entry->weight = weights[track] / sum;

    // At a speed of 3 the blend takes a third of a second each way.
    neutralMix = Clamp01(neutralMix + Time::DeltaTime() * (Input::IsHeld(MouseButton::Left) ? 1 : -1) * lookAtSpeed);
}

} // namespace fizzmere::board_view
