/*
 * Keeps a list of travellers moving between two markers. OnStarted measures the types and fills
 * the lottery that Emit draws from. Update alternates between waiting for the last group to enter
 * fully and timing the next one, and ends with Move, which advances, slows and removes travellers
 * from front to back. Positions, widths and speeds are fractions of the lane, so they can be
 * compared directly.
 */
#include "board_view/animation/LaneAnimation.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"
#include "ui/widgets/UIElement.h"

#include <set>

namespace fizzmere::board_view {

void LaneAnimation::Describe(TypeBuilder<LaneAnimation>& type)
{
    type.Name("LaneAnimation")
        .Base<Component>()
        .Field("particleTypes", &LaneAnimation::particleTypes)
        .Field("emitImmediately", &LaneAnimation::emitImmediately)
        .Field("speedScaler", &LaneAnimation::speedScaler)
        .Field("startTransform", &LaneAnimation::startTransform)
        .Field("endTransform", &LaneAnimation::endTransform)
        .Field("Flip", &LaneAnimation::flip)
        .Field("minEmission", &LaneAnimation::minEmission)
        .Field("maxEmission", &LaneAnimation::maxEmission)
        .Field("minFrequency", &LaneAnimation::minFrequency)
        .Field("maxFrequency", &LaneAnimation::maxFrequency)
        .Field("maxParticles", &LaneAnimation::maxParticles);
}

void LaneAnimation::OnStarted()
{
    for (ParticleType& type : particleTypes)
    {
        const auto edge = [&](float side) {
            // The bounds are taken as centred on their object. Going through world space lets them
            // sit elsewhere in the hierarchy than the pivot.
            const Vector3 world = type.bounds->Owner()->TransformPoint({side * type.bounds->Size().x / 2, 0, 0});
            return type.pivot->Parent()->InverseTransformPoint(world).x;
        };
        type.min = edge(-1);
        type.max = edge(1);
        // The lottery and the travellers hold pointers into particleTypes, so the vector must not
        // grow or shrink after this.
        particleTypesLottery.Add(type.probability, &type);
        type.pivot->SetActive(false);
    }
}

void LaneAnimation::Update()
{
    if (particleTypes.empty())
        return;

    // Set once each traveller's tail has passed the start marker, which an empty lane fulfils at
    // once. The next group can then begin at 0 without overlapping the last.
    if (lastEmitFullyVisible)
    {
        if (std::exchange(emitImmediately, false) || emitProgress > nextEmitTime)
        {
            emitProgress = 0;
            nextEmitTime = Random::Range(minFrequency, maxFrequency);
            lastEmitFullyVisible = false;
            Emit(Random::Range(minEmission, maxEmission + 1));
        }
        // The limit pauses the clock but doesn't trim a group: with a limit of 3 and 2 on the
        // lane, a group of 2 still makes 4. At a speedScaler of 2, a wait of 5 takes 10 seconds.
        if (std::ssize(activeParticles) < maxParticles)
            emitProgress += Time::DeltaTime() / speedScaler;
    }
    else
        lastEmitFullyVisible = std::ranges::all_of(
            activeParticles, [&](const Particle& particle) { return particle.position > WidthOf(particle); });

    Move(Time::DeltaTime() * speedScaler);
}

void LaneAnimation::OnDisabled()
{
    for (const Particle& particle : std::exchange(activeParticles, {}))
        if (particle.pivot)
            particle.pivot->Destroy();
}

Vector3 LaneAnimation::From() const
{
    // Used as a local position for copies that hang under the owner, so the markers must be placed
    // in that same space.
    return (flip ? endTransform : startTransform)->LocalPosition();
}

Vector3 LaneAnimation::To() const
{
    return (flip ? startTransform : endTransform)->LocalPosition();
}

float LaneAnimation::WidthOf(const Particle& particle) const
{
    // A traveller 50 wide on a lane of 500 gives 0.1. The markers must lie apart.
    return (particle.type->max - particle.type->min) / glm::distance(From(), To());
}

void LaneAnimation::Emit(int count)
{
    constexpr int maxDraws = 1000;
    std::set<const ParticleType*> used;
    float position = 0;
    float speed = std::numeric_limits<float>::max();
    while (count-- > 0)
    {
        const ParticleType* type = particleTypesLottery.PickRandomItem();
        // Draws again while the group already has this type. Once all types are used the draws run
        // out and the last one stands, so a large group repeats some.
        for (int draws = 1; draws < maxDraws && used.contains(type); ++draws)
            type = particleTypesLottery.PickRandomItem();
        if (!type)
            continue;
        used.insert(type);

        const Weak<SceneObject> copy = Instantiate(type->pivot, Owner());
        copy->SetActive(true);
        copy->SetLayerRecursively(Owner()->Layer());
        // Nobody in a group starts faster than the one ahead: after 0.1, a draw of 0.125 becomes
        // 0.1.
        speed = std::min(speed, 1 / Random::Range(type->minTime, type->maxTime));
        activeParticles.push_back({type, copy, speed, position});
        // The next one queues behind this tail, before the start marker: widths of 0.1 give
        // positions 0, -0.1 and -0.2.
        position -= WidthOf(activeParticles.back());
    }
}

void LaneAnimation::Move(float seconds)
{
    const bool runsRight = From().x < To().x;
    for (auto particle = activeParticles.begin(); particle != activeParticles.end();)
    {
        SceneObject& object = *particle->pivot;
        // Puts the leading edge on the lane instead of the pivot. Running left with min at -25, a
        // lane point of 100 sets the pivot at 125.
        const Vector3 toFront(runsRight ? particle->type->max : particle->type->min, 0, 0);
        object.SetLocalPosition(LerpUnclamped(From(), To(), particle->position) - toFront);
        object.SetLocalScale({runsRight ? -1 : 1, object.LocalScale().y, object.LocalScale().z});

        if (particle != activeParticles.begin())
        {
            const Particle& ahead = particle[-1];
            // The free lane between the tail ahead and this front. Closer than a fifth of a
            // second's travel, the follower eases towards the slower speed, and it doesn't speed
            // up again. At a speed of 0.1, that begins below 0.02.
            const float gap = std::abs(ahead.position - WidthOf(ahead) - particle->position);
            if (ahead.speed < particle->speed && gap < 0.2f * particle->speed)
                particle->speed = Lerp(particle->speed, ahead.speed, 8 * seconds);
        }

        particle->position += particle->speed * seconds;
        // Stays until its tail has passed the end too: with a width of 0.1 it is removed at 1.1.
        if (particle->position < WidthOf(*particle) + 1)
        {
            ++particle;
            continue;
        }
        object.Destroy();
        particle = activeParticles.erase(particle);
    }
}

} // namespace fizzmere::board_view
