/*
 * Fills the registry in two packages: crash reporting, where three classes describe their own
 * types and ConsoleCommands is added directly, and crash recovery, which gets the analytics
 * events. The registry is the only state, and it belongs to the caller.
 */
#include "crash/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "crash/recovery/CrashRecoveryForVelmoraAnalytics.h"
#include "crash/reporting/ConsoleCommands.h"
#include "crash/reporting/CrashAttachmentsStorage.h"
#include "crash/reporting/CrashAttachmentsUploading.h"
#include "crash/reporting/CrashRepository.h"

namespace fizzmere::crash {

void RegisterTypes(TypeRegistry& registry)
{
    TypeModule& reporting = registry.Package("crash-reporting");
    reporting::CrashRepository::RegisterTypes(reporting);
    reporting::LocalStorageObjectFactory::RegisterTypes(reporting);
    reporting::HttpClientUploaderCommand::RegisterTypes(reporting);
    reporting.Add<reporting::ConsoleCommands>();

    recovery::CrashRecoveryForVelmoraAnalyticsSystemComposer::RegisterEvents(registry.Package("crash-recovery"));
}

} // namespace fizzmere::crash
