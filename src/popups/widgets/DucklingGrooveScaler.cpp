/*
 * Steps a manual fiber once per update; that fiber does nothing but wait.
 */
#include "popups/widgets/DucklingGrooveScaler.h"

#include "core/types/TypeBuilder.h"
#include "engine/time/Random.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberHelper.h"

namespace fizzmere::popups {

void DucklingGrooveScaler::Describe(TypeBuilder<DucklingGrooveScaler>& type)
{
    type.Name("DucklingGrooveScaler").Base<Component>().Field("bpm", &DucklingGrooveScaler::bpm);
}

void DucklingGrooveScaler::OnStarted()
{
    // At 100 bpm a beat lasts 60 / 100 = 0.6 seconds, which bounds the wait; a zero bpm would
    // divide by zero.
    fiber = New<Fiber>(FiberHelper::Wait(Random::Value() * 60 / bpm), FiberBucket::Manual);
}

void DucklingGrooveScaler::Update()
{
    fiber->Step();
}

} // namespace fizzmere::popups
