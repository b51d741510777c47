/*
 * Checks the profiler's stack of samples through the messages it logs and the text it builds from
 * the samples. The fixture collects engine log messages for as long as a test lives, and Count
 * tells how many of them contain a given text. The tests of the stack use the Internal calls,
 * which work in every build, while the last test covers the calls that depend on
 * FIZZMERE_PROFILER.
 */
#include "analytics/diagnostics/VelmoraProfiler.h"

#include "analytics/diagnostics/VelmoraProfilerCommandHandler.h"
#include "core/text/Text.h"
#include "engine/EngineLog.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::analytics {
namespace {

struct Profiler : EngineTest
{
    Profiler()
        : token(EngineLog::Logged().Subscribe([this](const EngineLogEntry& entry) { lines.push_back(entry.message); }))
    {}
    // The subscribed lambda holds this and writes to lines, so it has to go before the members are
    // destroyed.
    ~Profiler() override { EngineLog::Logged().Unsubscribe(token); }

    long Count(std::string_view text) const
    {
        return std::ranges::count_if(lines, [&](const std::string& line) { return ContainsText(line, text); });
    }

    EventToken token;
    std::vector<std::string> lines;
};

TEST_F(Profiler, EndingBeforeAnySampleAsksForTheSetUp)
{
    VelmoraProfiler::EndSampleInternal();
    EXPECT_EQ(
        Count("VelmoraModules.Profiling.VelmoraProfilerSession not setup for profiler. Call BeginSample to setup."), 1);
    EXPECT_FALSE(VelmoraProfiler::CurrentProfileFile());
}

TEST_F(Profiler, SamplesEndInnermostFirstAndAreBegunOnce)
{
    VelmoraProfiler::BeginSampleInternal("A");
    // Rejected because "A" is still open. The empty name is rejected too, so three calls leave a
    // single open sample.
    VelmoraProfiler::BeginSampleInternal("A");
    VelmoraProfiler::BeginSampleInternal("");
    EXPECT_EQ(Count("Trying to start a new sample when it's already begun"), 1);
    EXPECT_EQ(Count("Sample name cannot be null or empty"), 1);
    EXPECT_EQ(Count("VelmoraModules.Profiling.VelmoraProfiler - Sample Begin: A"), 1);
    EXPECT_TRUE(VelmoraProfiler::CurrentProfileFile()->starts_with("profiler_"));

    VelmoraProfiler::BeginSampleInternal("B");
    // Three ends meet two open samples: the first closes B, the second closes A and the third
    // finds none.
    VelmoraProfiler::EndSampleInternal();
    VelmoraProfiler::EndSampleInternal();
    VelmoraProfiler::EndSampleInternal();
    std::vector<std::string> created;
    // Adds 9, the length of "Created: ", and takes one character, so this works only for sample
    // names of one letter.
    for (const std::string& line : lines)
        if (ContainsText(line, "Sample Created: "))
            created.push_back(line.substr(line.find("Created: ") + 9, 1));
    EXPECT_EQ(created, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(Count("Trying to stop a sample when there are none left"), 1);

    lines.clear();
    VelmoraProfilerCommandHandler::LogSamples();
    ASSERT_EQ(lines.size(), 1u);
    // A comes before B although B ended first, and both stand in one message.
    EXPECT_EQ(lines[0], "A - -1ms\nB - -1ms\n");
}

TEST_F(Profiler, TheSamplingCallsDoNothingUnlessTheBuildKeepsThem)
{
    VelmoraProfiler::BeginSample("A");
    VelmoraProfiler::StoreSample("A", 12.5);
#ifdef FIZZMERE_PROFILER
    EXPECT_EQ(VelmoraProfiler::ConstructProfileData(), "A - 12.5ms\n");
#else
    EXPECT_EQ(VelmoraProfiler::ConstructProfileData(), "");
    EXPECT_TRUE(lines.empty());
#endif
}

} // namespace
} // namespace fizzmere::analytics
