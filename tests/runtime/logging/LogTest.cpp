/*
 * Sends messages to two recording transports while levels and categories change, and counts how
 * often the text is built. Building it is a function call, so a message that is filtered out costs
 * no formatting.
 */
#include "runtime/logging/Log.h"

#include <gmock/gmock.h>

namespace fizzmere::runtime {
namespace {

struct Recorder : ITransport
{
    void Log(Level, std::string_view category, const std::string& message, const Object*) override
    {
        lines.push_back(std::string(category) + " " + message);
    }

    std::vector<std::string> lines;
};

TEST(Log, BuildsAMessageOnceAndOnlyWhenItPassesTheFilter)
{
    int built = 0;
    const auto message = [&] { return std::to_string(++built); };
    // No transport has been added yet, so the text is not built.
    Log::Fatal("Ads", message);

    const auto first = New<Recorder>();
    const auto second = New<Recorder>();
    // The first transport is added twice but still receives a message once.
    for (const auto& transport : {first, first, second})
        Log::Shared().AddTransport(transport);
    Log::Shared().SetLogLevel(Level::Warning);
    Log::Shared().DisableCategory("Ads");
    // Replaces the earlier set instead of adding to it, so "Ads" is enabled again. Case matters,
    // which lets "iap" through.
    Log::Shared().SetDisabledCategories({"IAP"});

    Log::Info("Ads", message);
    Log::Warning("Ads", message);
    Log::Fatal("IAP", message);
    Log::Error("iap", "fixed");
    Log::Shared().SetLogLevel(Level::Off);
    Log::Fatal("Ads", message);

    // One build served both transports.
    EXPECT_EQ(built, 1);
    EXPECT_THAT(first->lines, testing::ElementsAre("Ads 1", "iap fixed"));
    EXPECT_EQ(second->lines, first->lines);
}

} // namespace
} // namespace fizzmere::runtime
