/*
 * Feeds server times to the time checker and records which calls its controller makes on the view.
 */
#include "cloud/request/CloudRequestResultHandler.h"
#include "liveops/debug_tools/TimeChecker.h"
#include "liveops/debug_tools/TimeTravelView.h"
#include "runtime/tools/VelmoraDateTime.h"
#include "tests/support/EngineTest.h"

namespace fizzmere::liveops {

namespace {

using TimeTravel = EngineTest;

struct RecordingView : ITimeTravelView
{
    void SetDrawing(bool draw) override { calls.push_back(draw ? "show" : "hide"); }
    void SetOffset(int offset) override { calls.push_back(SimpleTimeTravelView::FormatOffset(offset)); }
    std::vector<std::string> calls;
};

TEST_F(TimeTravel, TheFirstOffsetIsShownWhileTheClocksDisagree)
{
    const auto responses = New<cloud::ICloudResponseEvents>();
    const auto view = New<RecordingView>();
    const auto checker =
        New<TimeChecker>(TimeCheckingInitializationData{60'000}, responses, New<runtime::VelmoraDateTime>());
    const auto controller = New<TimeTravelViewController>(view, checker);
    controller->Register();

    const int now = static_cast<int>((Clock::UtcNow() - DateTime::UnixEpoch()).TotalSeconds());
    // 60 seconds is still within the limit, 61 shows "-1 m", and 7200 changes nothing because the
    // view is already up. The first 0 hides it and the second is ignored. The sign is that of the
    // device against the server. 100 days come out as 24, the whole days that fit in a 32-bit
    // count of milliseconds.
    for (const int serverIsAhead : {60, 61, 7200, 0, 0, -7200, 0, 100 * 86'400})
        responses->ServerTimeUpdated.Raise(now + serverIsAhead);
    EXPECT_THAT(view->calls, testing::ElementsAre("-1 m", "show", "hide", "2 h", "show", "hide", "-24 d", "show"));
}

} // namespace

} // namespace fizzmere::liveops
