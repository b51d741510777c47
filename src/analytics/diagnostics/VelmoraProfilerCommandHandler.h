#pragma once

#include "runtime/console/ConsoleCommand.h"

namespace fizzmere {
template <class T>
class TypeBuilder;
}

namespace fizzmere::analytics {

/// The developer console's command that logs the profiler's stored timings.
class VelmoraProfilerCommandHandler : public runtime::BaseCommandHandler
{
public:
    static void LogSamples();

    static void Describe(TypeBuilder<VelmoraProfilerCommandHandler>& type);
};

} // namespace fizzmere::analytics
