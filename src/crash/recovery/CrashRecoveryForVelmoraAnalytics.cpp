/*
 * Turns three outcomes of crash recovery, a patch applied, failed or deleted, into analytics
 * events. RegisterEvents describes the event types by name, with the fields they share on a common
 * base. The composer listens to the boot-safe events, so outcomes from before the end of the boot
 * are held back and logged once it completes. Its handlers use the composer itself, which must
 * stay alive as long as they can be called.
 */
#include "crash/recovery/CrashRecoveryForVelmoraAnalytics.h"

#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "crash/recovery/CrashRecoveryEvents.h"
#include "crash/recovery/CrashRecoverySystemComposer.h"
#include "foundation/boot/SystemBuilder.h"

namespace fizzmere::crash::recovery {

using analytics::EventAttribute;
using analytics::IAnalytics;
using foundation::Publish;

void CrashRecoveryForVelmoraAnalyticsSystemComposer::RegisterEvents(TypeModule& module)
{
    const std::string space = "VelmoraModules.CrashRecovery.Analytics.";
    // The hash and name fields are described once here, and the three events take them over
    // through Base.
    module.Add<CrashRecoveryEventsBase>(space + "CrashRecoveryEventsBase")
        .Field("AssetBundleHash", &CrashRecoveryEventsBase::assetBundleHash)
        .Field("AssetBundleName", &CrashRecoveryEventsBase::assetBundleName);
    module.Add<PatchAppliedEvent>(space + "PatchAppliedEvent")
        .Base<CrashRecoveryEventsBase>()
        .Attributes(EventAttribute{"patchApplied"});
    module.Add<PatchFailedEvent>(space + "PatchFailedEvent")
        .Base<CrashRecoveryEventsBase>()
        .Attributes(EventAttribute{"patchFailed"})
        .Field("ExceptionStack", &PatchFailedEvent::exceptionStack)
        .Field("ExceptionMessage", &PatchFailedEvent::exceptionMessage);
    module.Add<PatchRemovedEvent>(space + "PatchRemovedEvent")
        .Base<CrashRecoveryEventsBase>()
        .Attributes(EventAttribute{"patchRemoved"});
}

CrashRecoveryForVelmoraAnalyticsSystemComposer::CrashRecoveryForVelmoraAnalyticsSystemComposer(
    Ref<ICrashRecoveryApi> crashRecoveryApi, Ref<IAnalytics> analytics)
    : events(crashRecoveryApi->BootSafeEvents()), analytics(std::move(analytics))
{
    events->OnPatchSuccess.Subscribe([this](const PatchSuccess& record) {
        // The inner braces fill the base: the patch id, which is the ETag, becomes the
        // AssetBundleHash and the patch name becomes the AssetBundleName.
        this->analytics->LogEvent(PatchAppliedEvent{{record.patchId, record.patchName}});
    });
    events->OnPatchFailed.Subscribe([this](const PatchFailed& record) {
        // Filled by position, stack before message as the struct declares them. Both are strings,
        // so a swap would still compile.
        this->analytics->LogEvent(PatchFailedEvent{
            {record.patchId, record.patchName}, ErrorStack(record.exception), ErrorMessage(record.exception)});
    });
    events->OnPatchDeleted.Subscribe([this](const PatchDeleted& record) {
        this->analytics->LogEvent(PatchRemovedEvent{{record.patchId, record.patchName}});
    });
}

foundation::SystemBuilder CrashRecoveryForVelmoraAnalyticsSystemComposer::Builder()
{
    return {"CrashRecoveryForVelmoraAnalyticsSystemComposer",
            [](Ref<ICrashRecoveryApi> crashRecoveryApi, Ref<IAnalytics> analytics) {
                // Keep holds on to the composer, whose handlers captured its bare pointer.
                return Publish<>().Keep(
                    New<CrashRecoveryForVelmoraAnalyticsSystemComposer>(crashRecoveryApi, analytics));
            }};
}

} // namespace fizzmere::crash::recovery
