#include "game/boot/providers/FeatureSyncPoints.h"
#include "game/boot/providers/LevelReleaseSyncEvents.h"
#include "tests/support/ViewTest.h"

#include <string>

namespace fizzmere::game {
namespace {

using Screen = PlainScreen;

// The providers that raise their event when the screen has faded to black between two views, each with that event.
struct FeatureSyncPointsOnFade
{
    using Provider = FeatureSyncPoints;
    static constexpr const char* Name = "FeatureSyncPoints";
    static Event<>& EventOf(Provider& provider) { return provider.SafeForFeaturesToSync; }
};

struct LevelReleaseSyncOnFade
{
    using Provider = LevelReleaseSyncEventProvider;
    static constexpr const char* Name = "LevelReleaseSyncEventProvider";
    static Event<>& EventOf(Provider& provider) { return provider.SafeToSync; }
};

struct NameOfProvider
{
    template <class T>
    static std::string GetName(int)
    {
        return T::Name;
    }
};

template <class T>
class SyncOnFadeTest : public PlainScreenTest
{};

using SyncOnFadeProviders = testing::Types<FeatureSyncPointsOnFade, LevelReleaseSyncOnFade>;
TYPED_TEST_SUITE(SyncOnFadeTest, SyncOnFadeProviders, NameOfProvider);

TYPED_TEST(SyncOnFadeTest, ItIsSafeToSyncOnceForEachFadeThatFoundAnOpenView)
{
    ui::UIViewManager& views = *this->views;
    const auto provider = New<typename TypeParam::Provider>(views);
    int safe = 0;
    TypeParam::EventOf(*provider).Subscribe([&] { ++safe; });

    // The first view is faded in from nothing: no screen went black between two views.
    views.FadeAndSwitchView<Screen>();
    SettleViews();
    EXPECT_EQ(safe, 0);

    views.FadeAndSwitchView<Screen>();
    SettleViews();
    EXPECT_EQ(safe, 1);
    views.ShowView<Screen>();
    SettleViews();
    views.FadeAndSwitchView<Screen>();
    SettleViews();
    EXPECT_EQ(safe, 2);
}

} // namespace
} // namespace fizzmere::game
