#include "game/boot/providers/FeatureSyncPoints.h"

#include "tests/support/ViewTest.h"

namespace fizzmere::game {
namespace {

using Screen = PlainScreen;

using FeatureSyncPointsTest = PlainScreenTest;

TEST_F(FeatureSyncPointsTest, FeaturesMaySyncOnceForEachFadeBetweenTwoViews)
{
    const auto syncPoints = New<FeatureSyncPoints>(*views);
    int safe = 0;
    syncPoints->SafeForFeaturesToSync.Subscribe([&] { ++safe; });

    // The first view is faded in from nothing: no screen went black between two views.
    views->FadeAndSwitchView<Screen>();
    SettleViews();
    EXPECT_EQ(safe, 0);
    views->FadeAndSwitchView<Screen>();
    SettleViews();
    EXPECT_EQ(safe, 1);
}

} // namespace
} // namespace fizzmere::game
