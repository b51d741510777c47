#pragma once

#include "analytics/client/ICrashService.h"
#include "crash/recovery/ICrashService.h"
#include "runtime/logging/Log.h"

#include <cstddef>

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::crash::reporting {
class ICrashReporter;
}

namespace fizzmere::game {

/// The analytics' question about the last run, answered by the crash reporter on every call.
class EmbraceCrashService : public analytics::ICrashService
{
public:
    explicit EmbraceCrashService(Ref<crash::reporting::ICrashReporter> crashReporter)
        : crashReporter(std::move(crashReporter))
    {}

    const Ref<crash::reporting::ICrashReporter>& CrashReporter() const { return crashReporter; }
    bool DidCrashInLastSession() const override;

    /// Equal when both ask the same reporter.
    bool operator==(const EmbraceCrashService& other) const { return crashReporter == other.crashReporter; }
    std::size_t Hash() const;
    std::string ToString() const override;

private:
    const Ref<crash::reporting::ICrashReporter> crashReporter;
};

/// Crash recovery's question about the last run, answered by the crash reporter on every call.
class CrashRecoveryEmbraceCrashService : public crash::recovery::ICrashService
{
public:
    explicit CrashRecoveryEmbraceCrashService(Ref<crash::reporting::ICrashReporter> crashReporter)
        : crashReporter(std::move(crashReporter))
    {}

    bool DidCrashInLastSession() override;

private:
    Ref<crash::reporting::ICrashReporter> crashReporter;
};

inline constexpr runtime::Category CrashRecoveryInvestigationLogCategory{"CrashRecoveryInvestigation"};

/// Hands the analytics the crash reporter's answer.
foundation::SystemBuilder ClientVelmoraAnalyticsSystemComposer();

} // namespace fizzmere::game
