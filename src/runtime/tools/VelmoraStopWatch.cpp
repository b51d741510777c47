/*
 * Notes the time when a watch starts and logs the milliseconds since then in End. End changes
 * nothing, so several calls each report the time from the same start.
 */
#include "runtime/tools/VelmoraStopWatch.h"

#include "core/text/Numbers.h"
#include "runtime/tools/LogCategory.h"

namespace fizzmere::runtime {

VelmoraStopWatch VelmoraStopWatch::StartNew(std::string_view name)
{
    VelmoraStopWatch watch;
    watch.name = "StopWatch: " + std::string(name);
    watch.start = std::chrono::steady_clock::now();
    return watch;
}

void VelmoraStopWatch::End() const
{
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    Log::Info(tools::LogCategory, [&] { return name + " " + ShortestText(elapsed.count()); });
}

} // namespace fizzmere::runtime
