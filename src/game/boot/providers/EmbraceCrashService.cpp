/*
 * Passes the question whether the last session crashed on to the crash reporter, through one
 * adapter for the analytics and another for crash recovery, neither of which keeps the answer. The
 * composer publishes the analytics' adapter only.
 */
#include "game/boot/providers/EmbraceCrashService.h"

#include "crash/reporting/EmbraceCrashReporter.h"
#include "foundation/boot/SystemBuilder.h"

#include <fmt/format.h>

#include <functional>

namespace fizzmere::game {

bool EmbraceCrashService::DidCrashInLastSession() const
{
    return crashReporter->DidCrashInLastSession();
}

std::size_t EmbraceCrashService::Hash() const
{
    const std::size_t type = std::hash<std::string_view>()("EmbraceCrashService");
    // Mixes the type's name with the reporter's address. Equality compares the reporter too, so
    // two services over the same reporter are equal and hash alike.
    return type ^ (std::hash<const void*>()(crashReporter.Get()) + 0x9e3779b97f4a7c15 + (type << 6) + (type >> 2));
}

std::string EmbraceCrashService::ToString() const
{
    return fmt::format("EmbraceCrashService {{ CrashReporter = {}, DidCrashInLastSession = {} }}",
                       crashReporter->ToString(), DidCrashInLastSession() ? "True" : "False");
}

bool CrashRecoveryEmbraceCrashService::DidCrashInLastSession()
{
    return crashReporter->DidCrashInLastSession();
}

foundation::SystemBuilder ClientVelmoraAnalyticsSystemComposer()
{
    return [](Ref<crash::reporting::ICrashReporter> crashReporter) {
        return foundation::Publish<analytics::ICrashService>(New<EmbraceCrashService>(crashReporter));
    };
}

} // namespace fizzmere::game
