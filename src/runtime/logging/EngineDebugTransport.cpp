/*
 * Joins category, message and optional object text into one line and passes it to one of three
 * engine log calls, chosen by level.
 */
#include "runtime/logging/EngineDebugTransport.h"

#include "engine/EngineLog.h"

#include <fmt/format.h>

namespace fizzmere::runtime {

void EngineDebugTransport::Log(Level level, std::string_view category, const std::string& message,
                               const Object* context)
{
    std::string line = fmt::format("{}: {}", category, message);
    // Category "Ads", message "Started" and an object whose text is "Banner" give "Ads: Started
    // (Banner)".
    if (context)
        line += fmt::format(" ({})", context->ToString());

    switch (level)
    {
    case Level::Warning: EngineLog::Warning(std::move(line)); break;
    case Level::Error:
    case Level::Fatal: EngineLog::Error(std::move(line)); break;
    // Trace and Debug end here too, so they are written as Info.
    default: EngineLog::Info(std::move(line)); break;
    }
}

} // namespace fizzmere::runtime
