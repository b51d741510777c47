/*
 * Moves, turns or scales objects by rewriting their transforms frame by frame. The components
 * don't know of each other, so two that write the same property of one object would overwrite one
 * another. Several compute the pose from a clock and a rest pose stored earlier, so errors don't
 * add up, while RotationAnimation builds on the current rotation. Speeds are scaled by frame time
 * or read from a running clock, which keeps the pace independent of the frame rate.
 */
#include "board_view/animation/MotionBehaviours.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Random.h"
#include "engine/time/Time.h"

namespace fizzmere::board_view {

void BounceAnimation::Describe(TypeBuilder<BounceAnimation>& type)
{
    type.Name("BounceAnimation")
        .Base<Component>()
        .Field("phasePerPos", &BounceAnimation::phasePerPos)
        .Field("randomPhase", &BounceAnimation::randomPhase)
        .Field("inheritLocalPos", &BounceAnimation::inheritLocalPos)
        .Field("delay", &BounceAnimation::delay)
        .Field("bouncesLeft", &BounceAnimation::bouncesLeft)
        .Field("endless", &BounceAnimation::endless)
        .Field("axis", &BounceAnimation::axis)
        .Field("frequency", &BounceAnimation::frequency)
        .Field("bias", &BounceAnimation::bias)
        .Field("orgPos", &BounceAnimation::orgPos);
}

void BounceAnimation::OnStarted()
{
    if (inheritLocalPos)
        orgPos = Owner()->LocalPosition();
    // bouncesLeft is also the phase, so the random part starts the object somewhere within a
    // bounce and lengthens a counted run by as much.
    if (randomPhase)
        bouncesLeft += Random::Value();
}

void BounceAnimation::Update()
{
    if (frequency <= 0)
        return;
    if (delay > 0)
    {
        delay -= Time::DeltaTime();
        return;
    }
    // A finished run stops writing the position, which leaves the object to others. Raising
    // bouncesLeft starts another run.
    if (bouncesLeft <= 0 && !endless)
        return;

    const Vector3 place = Owner()->Position();
    const float phase = phasePerPos ? place.x + place.y : 0;
    // Without a position phase, whole values of bouncesLeft are at rest and halves at the top:
    // from 2, the first peak comes at 1.5. A bias above 1 keeps the object low for longer: at 1.75
    // the height is 0.5, and a bias of 2 makes it 0.25.
    const float height = std::pow((1 - std::cos(phase + 2 * pi * bouncesLeft)) / 2, bias);
    Owner()->SetLocalPosition(orgPos + Owner()->LocalRotation() * (axis * height));

    bouncesLeft -= Time::DeltaTime() * frequency;
    if (bouncesLeft <= 0 && !endless)
    {
        // The last step seldom lands on 0 exactly, so the object is put back at its rest position.
        Owner()->SetLocalPosition(orgPos);
        bouncesLeft = 0;
    }
}

void RotationAnimation::Describe(TypeBuilder<RotationAnimation>& type)
{
    type.Name("RotationAnimation")
        .Base<Component>()
        .Field("xDegreesPerSecond", &RotationAnimation::xDegreesPerSecond)
        .Field("yDegreesPerSecond", &RotationAnimation::yDegreesPerSecond)
        .Field("zDegreesPerSecond", &RotationAnimation::zDegreesPerSecond)
        .Field("localSpace", &RotationAnimation::localSpace);
}

void RotationAnimation::Update()
{
    const Vector3 degreesPerSecond{xDegreesPerSecond, yDegreesPerSecond, zDegreesPerSecond};
    const Quaternion turn = FromEulerAngles(degreesPerSecond * Time::DeltaTime());
    // Each turn builds on the previous result, so normalizing keeps rounding errors from piling
    // up.
    if (localSpace)
        Owner()->SetLocalRotation(glm::normalize(Owner()->LocalRotation() * turn));
    else
        Owner()->SetRotation(glm::normalize(Owner()->Rotation() * turn));
}

void ScalePulsator::Describe(TypeBuilder<ScalePulsator>& type)
{
    type.Name("ScalePulsator")
        .Base<Component>()
        .Field("timeDomain", &ScalePulsator::timeDomain)
        .Field("power", &ScalePulsator::power)
        .Field("randomPhase", &ScalePulsator::randomPhase)
        .Field("speed", &ScalePulsator::speed)
        .Field("scaleInfluence", &ScalePulsator::scaleInfluence);
}

void ScalePulsator::OnEnabled()
{
    // Relies on OnDisabled having put the scale back; otherwise a swollen scale would become the
    // new base.
    originalScale = Owner()->LocalScale();
    if (randomPhase)
        randomPhaseInSeconds = Random::Value() * 2 * pi;
}

void ScalePulsator::OnDisabled()
{
    Owner()->SetLocalScale(originalScale);
}

void ScalePulsator::Update()
{
    // The exchange yields the time before this frame, so the first pulse starts at 0. After a
    // pause, elapsed carries on from where it stopped.
    const float time = timeDomain == TimeDomain::TimeSinceLevelLoaded
                           ? Time::TimeSinceSceneLoad()
                           : std::exchange(elapsed, elapsed + Time::DeltaTime());
    // Maps the sine to the range 0 to 1 before the power is applied. At time 0, with a power of 1
    // and no random phase, swell is 0.5, so an influence of 0.2 gives 1.1 times the original
    // scale.
    const float swell = std::pow(0.5f * std::sin((time + randomPhaseInSeconds) * speed * 2 * pi) + 0.5f, power);
    Owner()->SetLocalScale(originalScale * (1.0f + scaleInfluence * swell));
}

void HoverAnimation::Describe(TypeBuilder<HoverAnimation>& type)
{
    type.Name("HoverAnimation")
        .Base<Component>()
        .Field("amplitude", &HoverAnimation::amplitude)
        .Field("frequency", &HoverAnimation::frequency);
}

void HoverAnimation::Update()
{
    Vector3 position = Owner()->LocalPosition();
    // Replaces y outright, so the object hovers about local 0 and not about the height it was
    // placed at. The frequency is in radians per second: 10 gives about 1.6 swings.
    position.y = amplitude * std::sin(Time::TimeSinceSceneLoad() * frequency);
    Owner()->SetLocalPosition(position);
}

void MovementAnimation::Describe(TypeBuilder<MovementAnimation>& type)
{
    type.Name("MovementAnimation")
        .Base<Component>()
        .Field("curve", &MovementAnimation::curve)
        .Field("speed", &MovementAnimation::speed)
        .Field("offset", &MovementAnimation::offset)
        .Field("nodes", &MovementAnimation::nodes)
        .Field("yMovementOffset", &MovementAnimation::yMovementOffset);
}

void MovementAnimation::OnEnabled()
{
    // The markers are read only here, so moving them later shows after the next enabling. Their
    // local positions become the object's own, so they need to share its parent's space.
    spline = {};
    for (const Weak<SceneObject>& node : nodes)
        spline.nodes.emplace_back(node->LocalPosition());
}

void MovementAnimation::Update()
{
    // The curve gives a share of the spline's length: 0.25 is a quarter of the way.
    const Vector2 point = spline.Evaluate(spline.FullLength() * curve.Evaluate(offset + progress));
    Owner()->SetLocalPosition({point.x, point.y + yMovementOffset, Owner()->LocalPosition().z});
    progress += Time::DeltaTime() * speed;
}

void StepRotator::Describe(TypeBuilder<StepRotator>& type)
{
    type.Name("StepRotator").Base<Component>().Field("speed", &StepRotator::speed).Field("steps", &StepRotator::steps);
}

void StepRotator::Update()
{
    // The exact angle is kept and only the shown one is rounded. Rounding the total itself would
    // swallow the small turn of a single frame.
    zrotate += speed * Time::DeltaTime();
    // Whole-number division: 12 steps give ticks of 30 degrees and 7 give 51. Zero, negative or
    // more than 360 steps give 0, which turns smoothly.
    const int wholeDegrees = steps > 0 ? 360 / steps : 0;
    const auto tick = static_cast<float>(wholeDegrees);
    // With ticks of 30, an angle of 44 shows as 30 and one of 46 as 60.
    Owner()->SetLocalEulerAngles({0, 0, tick > 0 ? RoundHalfToEven(zrotate / tick) * tick : zrotate});
}

void WaterBobbing::Describe(TypeBuilder<WaterBobbing>& type)
{
    type.Name("WaterBobbing")
        .Base<Component>()
        .Field("speed", &WaterBobbing::speed)
        .Field("mag", &WaterBobbing::mag)
        .Field("rotSpeed", &WaterBobbing::rotSpeed)
        .Field("rotMag", &WaterBobbing::rotMag);
}

void WaterBobbing::OnStarted()
{
    phase = Random::Value() * 2 * pi;
    orgPos = Owner()->LocalPosition();
    orgRot = Owner()->LocalRotation();
}

void WaterBobbing::LateUpdate()
{
    const float time = Time::TimeSinceSceneLoad();
    // Offsets are applied to the stored pose, not the current one, so the object can't drift away.
    // The random phase keeps neighbours from bobbing in step.
    Owner()->SetLocalPosition(orgPos + Vector3(0, mag * std::sin(time * speed + phase), 0));
    Owner()->SetLocalRotation(FromEulerAngles({0, 0, rotMag * std::cos(time * rotSpeed + phase)}) * orgRot);
}

void HandheldCamera::Describe(TypeBuilder<HandheldCamera>& type)
{
    type.Name("HandheldCamera")
        .Base<Component>()
        .Field("amount", &HandheldCamera::amount)
        .Field("tremor", &HandheldCamera::tremor)
        .Field("localPosition", &HandheldCamera::localPosition);
}

void HandheldCamera::LateUpdate()
{
    time += Time::DeltaTime();
    const Vector3 shake{std::sin(time * tremor), std::cos(time * tremor * 0.6f), 0};
    // With next to no tremor the resting place follows the object, so a later shake begins
    // wherever it has been moved to.
    if (amount < 0.0001f)
        localPosition = Owner()->LocalPosition();
    else
        Owner()->SetLocalPosition(localPosition + amount * shake);
}

} // namespace fizzmere::board_view
