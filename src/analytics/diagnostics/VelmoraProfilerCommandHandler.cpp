/*
 * Adds a console command that fetches the profiler's stored timings as one text, a row for each
 * sample, and logs them in a single message.
 */
#include "analytics/diagnostics/VelmoraProfilerCommandHandler.h"

#include "analytics/diagnostics/VelmoraProfiler.h"
#include "core/types/TypeBuilder.h"

namespace fizzmere::analytics {

void VelmoraProfilerCommandHandler::LogSamples()
{
    // With no timings stored, the message is empty.
    Log(VelmoraProfiler::ConstructProfileData());
}

void VelmoraProfilerCommandHandler::Describe(TypeBuilder<VelmoraProfilerCommandHandler>& type)
{
    type.Name("VelmoraModules.Profiling.VelmoraProfilerCommandHandler")
        .StaticHolder()
        .Method("LogSamples", &LogSamples,
                runtime::ConsoleCommand{"VelmoraProfiler", "LogSamples", "Logs the current samples"});
}

} // namespace fizzmere::analytics
