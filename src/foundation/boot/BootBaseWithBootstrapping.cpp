/*
 * Runs the boot from composing the modules to announcing its end. The bootstrapper makes the build
 * results, the game's RegisterManagers moves what it needs into the repository, and only then are
 * the managers set up. Each stage uses what the one before it left in the two members, so their
 * order is fixed.
 */
#include "foundation/boot/BootBaseWithBootstrapping.h"

#include "analytics/client/EventContract.h"
#include "analytics/client/IAnalytics.h"
#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/AutomaticBootstrapper.h"

#include <fmt/format.h>

namespace fizzmere::foundation {

/// Sent every time the boot completes.
struct BootResultEvent
{
    analytics::RequiredParam<bool> didCompleteBootstrappingPreviousSession;
};

const ComposerEntitiesRepository& BootBaseWithBootstrapping::BuildResults() const
{
    return automaticBootstrapper->GetBuildResults();
}

Routine BootBaseWithBootstrapping::Boot()
{
    SetupAutomaticBootstrapper();
    // OnCreated has already called this once, so an override must bear being run twice.
    SetApplicationProperties();
    automaticBootstrapper->Boot([this](float progress) { OnBootProgress(progress); });

    const auto events = GetBuildResult<IApplicationLifeCycleEvents>();
    // Created before RegisterManagers, because RegisterInRepository writes to this member.
    repository = New<ManagerRepository>();
    co_yield RegisterManagers(repository, events);

    // Comes before the announcement, so subscribers to BootCompleted find the managers set up.
    repository->SetupManagers();
    events->BootWasCompleted();
    ReportBootResult(*events);
}

void BootBaseWithBootstrapping::SetupAutomaticBootstrapper()
{
    automaticBootstrapper = New<AutomaticBootstrapper>();
    automaticBootstrapper->AddComposerTypes(GetTypesToBoot());
    // Added last, so the game's builders are tried first. One that asks for the lifecycle events
    // waits, moves behind this builder and is built after it.
    automaticBootstrapper->AddComposerTypes({ApplicationLifeCycleSystemBuilder()});
    ConfigureInjection(automaticBootstrapper->Injection());
    automaticBootstrapper->AddBuildResults(GetInitializationObjects());
}

Ref<Object> BootBaseWithBootstrapping::FindResultToRegister(const ResultType& type) const
{
    // A result published under exactly this type wins, even if others implement it too. Without
    // one, a single implementing result is accepted and two throw.
    const std::vector<Ref<Object>> found = BuildResults().HasResult(type)
                                               ? std::vector{BuildResults().GetBuildResult(type)}
                                               : BuildResults().GetBuildResultsAssignableFrom(type);
    if (found.size() > 1)
    {
        throw Error(fmt::format("{} has several build results. This is not allowed. Figure out why more than one "
                                "build results exists for this type.",
                                type.name));
    }
    // A result that was published as null counts as missing.
    if (found.empty() || !found.front())
    {
        throw Error(fmt::format(
            "{} does not exist as a build result. Are you sure you are building all the required composers?",
            type.name));
    }
    return found.front();
}

// The flag tells of the run before this one, so a boot that crashes is reported by the next run
// that completes.
void BootBaseWithBootstrapping::ReportBootResult(const IApplicationLifeCycleEvents& events) const
{
    if (const auto analytics = GetBuildResult<analytics::IAnalytics>())
        analytics->LogEvent(BootResultEvent{events.DidCompleteBootstrappingPreviousSession()});
}

void AddBootResultEvent(TypeModule& module)
{
    module.Add<BootResultEvent>("VelmoraModules.Foundation.BootResultEvent")
        .Attributes(analytics::EventAttribute{"bootResult"})
        .Field("DidCompleteBootstrappingPreviousSession", &BootResultEvent::didCompleteBootstrappingPreviousSession);
}

} // namespace fizzmere::foundation
