/*
 * Checks when the release of a view leads to a sync, first with a registry and a trigger put
 * together by hand and then with those that the boot publishes. A closed view has to reach the
 * registry's subscribers once, and a faded switch between two views has to announce one safe
 * moment.
 */
#include "game/boot/providers/LevelReleaseSyncEvents.h"

#include "popups/dialogs/MessageBoxView.h"
#include "tests/support/BootedGameTest.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::game {
namespace {

using Screen = PlainScreen;

using LevelReleaseSyncEvents = PlainScreenTest;

TEST_F(LevelReleaseSyncEvents, TheRegistryPassesOnEveryReleasedViewOnceHoweverOftenItsTriggerRegistered)
{
    const auto registry = New<SyncEventTriggerRegistry>();
    const auto trigger = New<ViewWillReleaseSyncEventTrigger>(*views);
    // Registered twice on purpose. Two closed views must give 2 syncs, where a trigger subscribed
    // twice would give 4.
    registry->Register(trigger);
    registry->Register(trigger);
    int syncs = 0;
    registry->TriggerSync.Subscribe([&] { ++syncs; });

    const auto first = views->ShowView<Screen>();
    const auto second = views->ShowView<Screen>();
    SettleViews();
    EXPECT_EQ(syncs, 0);
    first->View()->Close();
    second->View()->Close();
    SettleViews();
    EXPECT_EQ(syncs, 2);
}

using BootedLevelReleaseSyncEvents = BootedGameTest;

TEST_F(BootedLevelReleaseSyncEvents, TheBootRegistersTheTriggerOfReleasedViewsInTheRegistryThatItPublishes)
{
    BootGame();
    int safe = 0;
    int syncs = 0;
    Built<liveops::ILevelReleaseSyncEventProvider>()->SafeToSync.Subscribe([&] { ++safe; });
    Built<ILevelReleaseSyncEventTriggerRegistry>()->TriggerSync.Subscribe([&] { ++syncs; });

    const auto views = ui::UIViewManager::Instance();
    views->ShowView<popups::ProgressView>()->View()->Close();
    SettleViews();
    EXPECT_EQ(syncs, 1);
    // A view has to be on screen first, so that the fade below leads from one view to another.
    views->ShowView<popups::ProgressView>();
    SettleViews();
    views->FadeAndSwitchView<popups::ProgressView>();
    SettleViews();
    EXPECT_EQ(safe, 1);
}

} // namespace
} // namespace fizzmere::game
