#include "game/boot/providers/FeatureSyncPoints.h"

#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::game {
namespace {

struct Screen : ui::UIView
{};

class FeatureSyncPointsTest : public ViewTest
{
protected:
    FeatureSyncPointsTest()
    {
        TypeRegistry::Global().Module("Test").Add<Screen>("Screen").Base<ui::UIView>();
        Resources::Override("Views/Screen.template", R"({"UIElement": {"size": [640, 960]}, "Screen": {}})");
    }
};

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
