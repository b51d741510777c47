/*
 * Measures named, nested samples with a monotonic clock and writes each duration to the engine's
 * log. Beginning a sample pushes its name on a stack and notes its start time; ending one takes
 * the name from the top, so the sample begun last ends first. All state is static and shared by
 * every caller, and the first accepted sample sets up the session.
 */
#include "analytics/diagnostics/VelmoraProfiler.h"

#include "core/Any.h"
#include "core/types/TypeBuilder.h"
#include "engine/EngineLog.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

#include <fmt/format.h>

namespace fizzmere::analytics {

namespace {

constexpr std::string_view ProfilerName = "VelmoraModules.Profiling.VelmoraProfiler";

/// Tells the profiler when the game quits.
class VelmoraProfilerLifecycle : public Component
{
    void OnQuit() override { VelmoraProfiler::OnApplicationQuit(); }
};

/// The shortest text that reads back as the same number.
std::string DefaultText(double value)
{
    return Any(value).ToString();
}

} // namespace

void VelmoraProfiler::BeginSampleInternal(std::string_view name)
{
    if (name.empty())
    {
        LogWarning("Sample name cannot be null or empty");
        return;
    }
    // The start times are keyed by name, so a name can run only once at a time. A refused begin
    // pushes nothing, and no EndSample belongs to it.
    if (stopwatches.contains(name))
    {
        LogWarning("Trying to start a new sample when it's already begun");
        return;
    }
    if (!sessionSetup)
        SetUpSession();
    const std::string sample(name);
    Log("Sample Begin: " + sample);
    sampleStack.push(sample);
    // Beginning a name again also discards the timing stored for it earlier.
    timings[sample] = -1;
    // The clock is read after the logging, which so stays out of the measured time.
    stopwatches[sample] = std::chrono::steady_clock::now();
}

void VelmoraProfiler::EndSampleInternal()
{
    if (!sessionSetup)
    {
        LogWarning("Session not setup for profiler. Call BeginSample to setup.");
        return;
    }
    if (sampleStack.empty())
    {
        LogWarning("Trying to stop a sample when there are none left");
        return;
    }
    const std::string name = sampleStack.top();
    sampleStack.pop();
    // The duration must be read before the start time is erased, or it would come out as 0.
    Log(fmt::format("Sample Created: {} {}ms", name, ElapsedMilliseconds(name)));
    stopwatches.erase(name);
}

void VelmoraProfiler::Log(const std::string& message)
{
    EngineLog::Info(fmt::format("{} - {}", ProfilerName, message));
}

void VelmoraProfiler::LogWarning(const std::string& message)
{
    EngineLog::Warning(std::string(ProfilerName) + message);
}

std::string VelmoraProfiler::ConstructProfileData()
{
    std::string data;
    for (const auto& [name, timing] : timings)
        data += fmt::format("{} - {}ms\n", name, DefaultText(timing));
    return data;
}

void VelmoraProfiler::OnApplicationQuit()
{
    Log("On Applicaiton Quit");
}

void VelmoraProfiler::SetUpSession()
{
    const DateTime now = Clock::Now();
    profileFilename = fmt::format("profiler_{}_{}.log", now.ToString("MM-dd-yyyy"), now.ToString("HH-mm-ss"));
    sessionSetup = true;
    const Weak<SceneObject> object = SceneObject::Create("VelmoraProfilerLifecycle");
    // The object has to outlive scene changes, or its component would be gone before the game
    // quits.
    object->KeepAcrossScenes();
    object->AddComponent<VelmoraProfilerLifecycle>();
}

long long VelmoraProfiler::ElapsedMilliseconds(const std::string& name)
{
    const auto found = stopwatches.find(name);
    if (found == stopwatches.end())
        return 0;
    // Whole milliseconds, cut down: 1.9 ms gives 1.
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - found->second)
        .count();
}

} // namespace fizzmere::analytics
