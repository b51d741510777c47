/*
 * Moves the UI cameras around their rest positions while a shake runs. The rest positions and the
 * count of running shakes are shared by the whole file: a shake records the cameras that are not
 * yet listed, displaces them from the recorded places, and the last one to end clears the list.
 */
#include "ui/effects/CameraShaker.h"

#include "core/math/Scalar.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberAnimation.h"
#include "ui/input/UICamera.h"

namespace fizzmere::ui {

namespace {

struct RestingCamera
{
    Weak<UICamera> camera;
    Vector2 position;
};

/// Overlapping shakes share these, so that none takes another's offset for the rest position.
std::vector<RestingCamera> positions;
int runningShakes = 0;

void RecordNewCameras()
{
    // A camera already listed may be displaced at this moment, so its entry must not be taken
    // again.
    for (const Weak<UICamera>& camera : UICamera::AllCameras())
        if (std::ranges::find(positions, camera, &RestingCamera::camera) == positions.end())
            positions.push_back({camera, Vector2(camera->Owner()->LocalPosition())});
}

void Displace(Vector2 offset)
{
    for (const auto& [camera, position] : positions)
    {
        if (!camera)
            continue;
        const float grid = 2 * camera->CachedCamera()->orthographicSize / Screen::Size().x;
        const Vector2 snapped = grid * Vector2(RoundHalfToEven(offset.x / grid), RoundHalfToEven(offset.y / grid));
        camera->Owner()->SetLocalPosition({position + snapped, camera->Owner()->LocalPosition().z});
    }
}

} // namespace

Routine CameraShaker::ShakeDecreasing(float duration, float amount, float tremor, float phase, bool reverse)
{
    RecordNewCameras();
    ++runningShakes;
    // Registered before the animation starts, so that the cameras also return when the routine is
    // terminated half-way. The list stays while other shakes run, because they still displace from
    // it.
    co_yield Fiber::OnExit{[] {
        Displace({});
        if (--runningShakes == 0)
            positions.clear();
    }};

    const auto envelope = reverse ? AnimationCurve::Linear(0, 0, 1, 1) : AnimationCurve::Linear(0, 1, 1, 0);
    co_yield FiberAnimation::Animate(duration, envelope, [=](float strength) {
        // The strength scales both the swing and the angle: with the defaults, a strength of 0.5
        // gives an amplitude of 5 and a turn of 15.
        const float turn = tremor * strength;
        Displace(amount * strength * Vector2(std::sin(turn + phase), std::cos(phase + turn * 0.6f)));
        // A camera that appeared during the shake is recorded at its own place here and moves from
        // the next step on.
        RecordNewCameras();
    });
}

bool CameraShaker::IsShaking()
{
    return runningShakes > 0;
}

} // namespace fizzmere::ui
