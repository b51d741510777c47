#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <stack>
#include <string>

namespace fizzmere::analytics {

/// A stopwatch for developers: named samples, begun and ended in nested order, write their durations to the engine's
/// log. The sampling calls compile to nothing unless the build sets FIZZMERE_PROFILER. Main thread only.
class VelmoraProfiler
{
public:
    /// Empty until the first sample began.
    static const std::optional<std::string>& CurrentProfileFile() { return profileFilename; }

#ifdef FIZZMERE_PROFILER
    static void BeginSample(std::string_view name) { BeginSampleInternal(name); }
    static void EndSample() { EndSampleInternal(); }
    static void StoreSample(const std::string& name, double timing) { timings[name] = timing; }
#else
    static void BeginSample(std::string_view) {}
    static void EndSample() {}
    static void StoreSample(const std::string&, double) {}
#endif

    /// What the sampling calls do when the build keeps them.
    static void BeginSampleInternal(std::string_view name);
    static void EndSampleInternal();

    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
    /// A row "name - timing ms" for each stored timing; -1 for a sample without one.
    static std::string ConstructProfileData();
    static void OnApplicationQuit();

private:
    using Stopwatch = std::chrono::steady_clock::time_point;

    static void SetUpSession();
    static long long ElapsedMilliseconds(const std::string& name);

    static inline std::map<std::string, Stopwatch, std::less<>> stopwatches;
    static inline std::stack<std::string> sampleStack;
    static inline bool sessionSetup = false;
    static inline std::optional<std::string> profileFilename;
    static inline std::map<std::string, double, std::less<>> timings;
};

} // namespace fizzmere::analytics
