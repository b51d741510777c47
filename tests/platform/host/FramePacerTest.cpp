/*
 * Feeds the pacer made-up display times, in seconds, and counts the updates it asks for, so no
 * real clock is involved.
 */
#include "platform/host/FramePacer.h"

#include <gtest/gtest.h>

namespace fizzmere::platform {
namespace {

TEST(FramePacer, GivesSixtyUpdatesASecondOnEveryDisplay)
{
    for (const int hertz : {24, 50, 60, 75, 144})
    {
        FramePacer pacer(0);
        int frames = 0;
        for (int picture = 0; picture < 10 * hertz; ++picture)
        {
            // At 60 hertz the gaps swing between about 12.7 and 20.7 milliseconds, yet each
            // picture must get exactly one update.
            const double wobble = picture % 2 ? 0.002 : -0.002;
            const int due = pacer.TakeDueFrames(static_cast<double>(picture) / hertz + wobble);
            frames += due;
            EXPECT_TRUE(hertz != 60 || due == 1);
        }
        EXPECT_NEAR(frames, 600, 3) << hertz;
    }
}

TEST(FramePacer, DoesNotRushAfterAStall)
{
    FramePacer pacer(0);
    // An hour would be 216000 updates; those above the limit are dropped, not owed to the next
    // call.
    EXPECT_EQ(pacer.TakeDueFrames(3600), FramePacer::MaxFramesAtOnce);
    EXPECT_EQ(pacer.TakeDueFrames(3600), 0);
}

} // namespace
} // namespace fizzmere::platform
