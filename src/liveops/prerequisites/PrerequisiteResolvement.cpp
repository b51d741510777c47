/*
 * Resolves the prerequisites of all providers on one fiber of the Update bucket. Two life cycle
 * events and the cloud synchronizer all lead to Resolve, which starts the fiber only when it is
 * idle. The system builder creates the object, registers it for synchronization and keeps it.
 */
#include "liveops/prerequisites/PrerequisiteResolvement.h"

#include "accounts/sync/CloudSynchronizer.h"
#include "content/prerequisites/Prerequisites.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/Fiber.h"

namespace fizzmere::liveops {

PrerequisiteResolvement::PrerequisiteResolvement(
    Ref<content::IPrerequisites> prerequisites, Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents)
    : prerequisites(std::move(prerequisites)),
      applicationLifeCycleEvents(std::move(applicationLifeCycleEvents)),
      fiber(New<Fiber>(FiberBucket::Update))
{
    this->applicationLifeCycleEvents->BootCompleted.Subscribe(this, &PrerequisiteResolvement::Resolve);
    this->applicationLifeCycleEvents->ApplicationWillEnterForeground.Subscribe(this, &PrerequisiteResolvement::Resolve);
}

void PrerequisiteResolvement::Resolve()
{
    // The fiber is the only record of a run. This relies on a new fiber counting as terminated, or
    // the first run would never start.
    if (fiber->IsTerminated())
        fiber->Start(prerequisites->ResolveAllProviders());
}

bool PrerequisiteResolvement::IsResolving() const
{
    return !fiber->IsTerminated();
}

Routine PrerequisiteResolvement::Synchronize(Ref<EnumeratorResult<Any>> result)
{
    Resolve();
    // Nothing waits for the fiber here, so IsResolving can still be true once this routine has
    // ended.
    result->value = {};
    co_return;
}

foundation::SystemBuilder PrerequisiteClientSystemBuilder()
{
    return [](Ref<content::IPrerequisites> prerequisites,
              Ref<foundation::IApplicationLifeCycleEvents> applicationLifeCycleEvents,
              Ref<accounts::ICloudSynchronizer> cloudSynchronizer) {
        const auto resolvement = New<PrerequisiteResolvement>(prerequisites, applicationLifeCycleEvents);
        cloudSynchronizer->RegisterCloudSynchronizable(resolvement, 0);
        return foundation::Publish<>().Keep(resolvement);
    };
}

} // namespace fizzmere::liveops
