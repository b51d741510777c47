#include "bench/Figures.h"
#include "core/json/JsonText.h"
#include "runtime/configuration/ConfigurationFactory.h"
#include "runtime/configuration/ConfigurationLocator.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>

namespace fizzmere::bench {

namespace {

using Clock = std::chrono::steady_clock;

/// Every built-in section in one document, as the backend sends it and the store keeps it.
std::string ConfigurationText()
{
    return WriteJson(runtime::ForceLocalConfigurationLocator().GetConfigurationData());
}

/// Rounds of the two alternate, so that a busy moment of the machine falls on both.
void ConfigurationDecoding(benchmark::State& state)
{
    const std::string text = ConfigurationText();
    const runtime::ConfigurationFactory factory;

    Clock::duration decoding{};
    Clock::duration parsing{};
    for ([[maybe_unused]] auto round : state)
    {
        const Clock::time_point start = Clock::now();
        const runtime::ConfigurationTypeMap sections = factory.GenerateInstances(*ParseJsonMap(text));
        const Clock::time_point decoded = Clock::now();
        const nlohmann::json parsed = nlohmann::json::parse(text);
        const Clock::time_point end = Clock::now();

        benchmark::DoNotOptimize(sections);
        benchmark::DoNotOptimize(parsed);
        decoding += decoded - start;
        parsing += end - decoded;
    }
    state.counters["bytes"] = static_cast<double>(text.size());
    ExpectAtMost("configuration.decoding_over_bare_parse",
                 std::chrono::duration<double>(decoding) / std::chrono::duration<double>(parsing), 3);
}
BENCHMARK(ConfigurationDecoding)->Unit(benchmark::kMicrosecond)->MinTime(2);

} // namespace

} // namespace fizzmere::bench
