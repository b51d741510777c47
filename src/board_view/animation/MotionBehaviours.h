#pragma once

#include "board_view/animation/Spline.h"
#include "engine/animation/AnimationCurve.h"
#include "engine/scene/Component.h"

// Components that keep their own object moving. Angles are degrees.
namespace fizzmere::board_view {

/// Bounces along an axis, a number of times or for ever.
class BounceAnimation : public Component
{
public:
    static void Describe(TypeBuilder<BounceAnimation>& type);

    bool phasePerPos = false;
    bool randomPhase = false;
    bool inheritLocalPos = true;
    float delay = 0;
    float bouncesLeft = 2;
    bool endless = true;
    Vector3 axis{0, 1, 0};
    float frequency = 1;
    float bias = 1;
    Vector3 orgPos;

private:
    void OnStarted() override;
    void Update() override;
};

class RotationAnimation : public Component
{
public:
    static void Describe(TypeBuilder<RotationAnimation>& type);

    float xDegreesPerSecond = 0;
    float yDegreesPerSecond = 0;
    float zDegreesPerSecond = 30;
    bool localSpace = false;

private:
    void Update() override;
};

/// Pulses above the scale that the object had when it was enabled, and restores that scale when disabled.
class ScalePulsator : public Component
{
public:
    enum class TimeDomain
    {
        TimeSinceEnabled,
        TimeSinceLevelLoaded,
    };

    static void Describe(TypeBuilder<ScalePulsator>& type);

    TimeDomain timeDomain = TimeDomain::TimeSinceEnabled;
    float power = 1;
    bool randomPhase = false;
    float speed = 1;
    Vector3 scaleInfluence{0.2f, 0.2f, 0};

private:
    void OnEnabled() override;
    void OnDisabled() override;
    void Update() override;

    float elapsed = 0;
    float randomPhaseInSeconds = 0;
    Vector3 originalScale;
};

class HoverAnimation : public Component
{
public:
    static void Describe(TypeBuilder<HoverAnimation>& type);

    float amplitude = 10;
    float frequency = 10;

private:
    void Update() override;
};

/// Travels along a spline through markers. The curve's wrap mode decides whether it stops, repeats or swings.
class MovementAnimation : public Component
{
public:
    static void Describe(TypeBuilder<MovementAnimation>& type);

    AnimationCurve curve;
    float speed = 1;
    float offset = 0;
    std::vector<Weak<SceneObject>> nodes;
    float yMovementOffset = 0;

private:
    void OnEnabled() override;
    void Update() override;

    Spline2 spline;
    float progress = 0;
};

/// Turns in ticks, like a second hand.
class StepRotator : public Component
{
public:
    static void Describe(TypeBuilder<StepRotator>& type);

    float speed = 180;
    int steps = 12;

private:
    void Update() override;

    float zrotate = 0;
};

/// Floats up and down and rocks.
class WaterBobbing : public Component
{
public:
    static void Describe(TypeBuilder<WaterBobbing>& type);

    float speed = 0;
    float mag = 0;
    float rotSpeed = 0;
    float rotMag = 0;

private:
    void OnStarted() override;
    void LateUpdate() override;

    Vector3 orgPos;
    Quaternion orgRot;
    float phase = 0;
};

/// A gentle tremor. While `amount` is zero, others may move the object.
class HandheldCamera : public Component
{
public:
    static void Describe(TypeBuilder<HandheldCamera>& type);

    float amount = 0;
    float tremor = 0;
    Vector3 localPosition;

private:
    void LateUpdate() override;

    float time = 0;
};

} // namespace fizzmere::board_view
