#pragma once

#include "analytics/client/EventContract.h"
#include "core/object/Ref.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::crash::recovery {

class ICrashRecoveryApi;

struct CrashRecoveryEventsBase
{
    analytics::RequiredParam<std::string> assetBundleHash;
    analytics::RequiredParam<std::string> assetBundleName;
};

/// Sent when a patch has been applied.
struct PatchAppliedEvent : CrashRecoveryEventsBase
{};

/// Logged when a patch was to be applied to the modules, but failed.
struct PatchFailedEvent : CrashRecoveryEventsBase
{
    analytics::RequiredParam<std::string> exceptionStack;
    analytics::RequiredParam<std::string> exceptionMessage;
};

/// Sent when a patch has been deleted from the device: not rolled back from the modules, but removed from what the
/// device keeps.
struct PatchRemovedEvent : CrashRecoveryEventsBase
{};

class ICrashRecoveryEvents;

/// Logs the applied, failed and removed patches, those of the start too, once the boot has completed.
class CrashRecoveryForVelmoraAnalyticsSystemComposer : public Object
{
public:
    static void RegisterEvents(TypeModule& module);

    CrashRecoveryForVelmoraAnalyticsSystemComposer(Ref<ICrashRecoveryApi> crashRecoveryApi,
                                                   Ref<analytics::IAnalytics> analytics);

    /// Publishes nothing; it keeps the composer, which listens.
    static foundation::SystemBuilder Builder();

private:
    Ref<ICrashRecoveryEvents> events;
    Ref<analytics::IAnalytics> analytics;
};

} // namespace fizzmere::crash::recovery
