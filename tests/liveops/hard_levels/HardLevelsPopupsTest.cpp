/*
 * Runs the hard-levels popups through the booted game's popup manager and checks which view
 * appears and what closing it does to the stored range. The provider leaves only those popups
 * enabled, so a run either ends by itself or waits on a hard-levels view. Tests place the player,
 * set the server's time, call RunPopups and then close the view. RunPopups replaces the shared
 * fiber that Dismiss waits on, so each view is closed before the next run.
 */
#include "liveops/hard_levels/HardLevelsPopups.h"

#include "engine/scene/Scene.h"
#include "level/data/LevelProxy.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hard_levels/HardLevelsActivation.h"
#include "liveops/hard_levels/HardLevelsFeatureHandler.h"
#include "liveops/hard_levels/HardLevelsViews.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/configuration/ConfigGetter.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/liveops/hard_levels/HardLevelsFixture.h"
#include "tests/support/ViewTest.h"

namespace fizzmere::liveops::hard_levels {
namespace {

using level::MainProgressionManager;

/// Runs only the four hard-levels popups, as the game's configuration orders them.
struct HardLevelsOnly : map::IPopupManagerProvider
{
    Routine AnimateProgress() override { co_return; }
    map::PopupConfig GetPopupConfig() const override
    {
        map::PopupConfig config =
            *BootedGameTest::Built<runtime::IConfigurationGetterFactory>()->GetConfiguration<map::PopupConfig>()->Get();
        // The flag is overwritten both ways, so a hard-levels entry that the configuration had
        // switched off runs here too, and the order of the entries stays as configured.
        for (map::PopupConfigData& entry : config.popupConfigDatas)
            entry.enabled = entry.popupClassName.starts_with("MainMapHardLevels");
        return config;
    }
};

class HardLevelsPopupsTest : public HardLevelsFixture
{
protected:
    explicit HardLevelsPopupsTest(bool showLevelDifficulty = true) : HardLevelsFixture(showLevelDifficulty) {}

    void Schedule(bool showInfoViews) { Receive({HardRange("hl-1", Range(9, 11, showInfoViews))}); }

    /// Starts a popup run and gives back the view it shows, or none once the run ended without one.
    Ref<HardLevelsView> RunPopups()
    {
        // The fiber is kept in a member because Dismiss must see this same run end after its view
        // has closed.
        run = New<Fiber>(Built<map::IMapPopupManager>()->Run(New<HardLevelsOnly>(), false, -1));
        SettleViews();
        // A run with nothing to show has ended by the time the views settle, so null means that no
        // popup came up.
        return run->IsTerminated() ? nullptr : Scene::FindComponent<HardLevelsView>().Lock();
    }

    bool Dismiss(const Ref<HardLevelsView>& view)
    {
        view->DismissClicked();
        return StepUntil([&] { return run->IsTerminated(); });
    }

    // Null once hl-1 is no longer activated, which the tests take as the sign that the range has
    // ended.
    Ref<HardLevelsInstanceCustomData> CustomData()
    {
        const auto instance = manager->GetActivatedFeature(handler, "hl-1");
        return instance ? Cast<HardLevelsInstanceCustomData>(instance->GetCustomInstanceData()) : nullptr;
    }

    // Dereferences the lookup unchecked, so hl-1 must still be activated.
    int StartedAt()
    {
        return manager->GetActivatedFeature(handler, "hl-1")->featureInstanceActivationData->activationServerTimeStamp;
    }

    Ref<Fiber> run;
};

TEST_F(HardLevelsPopupsTest, ReachingTheRangeStartsItsClockEachReminderRestartsItAndCompletionEndsIt)
{
    StandOn(9);
    Schedule(true);
    const Ref<map::IMapPopup> reached = Cast<HardLevelsPopups>(Built<IHardLevelsPopups>())->Popups().at(2);
    map::PopupFlow offered(reached, {});
    activation->RefreshFeatures();
    reached->TryShowPopup(-1, offered);
    EXPECT_EQ(offered.NumberOfPopups(), 1);
    EXPECT_FALSE(Scene::FindComponent<HardLevelsView>()) << "a popup that the map does not start makes no view";

    const Ref<HardLevelsView> started = RunPopups();
    ASSERT_TRUE(started);
    EXPECT_EQ(started->Owner()->Name(), "HardLevelsStartedView");
    EXPECT_FALSE(CustomData()->showedStartedPopup);
    SaveScreenshot("hard-levels-started");
    // Time moves on while the view is open, which tells the two moments apart: the clock must
    // start at the dismissal, Now + 300, and not at the showing. The tolerance of 2 allows for
    // seconds that pass while frames are stepped.
    manager->ServerTimeUpdated(Now + 300);
    ASSERT_TRUE(Dismiss(started));
    EXPECT_TRUE(CustomData()->showedStartedPopup);
    EXPECT_NEAR(StartedAt(), Now + 300, 2);
    EXPECT_THAT(runtime::JsonSerializer::Encode(
                    *Built<player_state::IUserSettings>()->GetSettings<FeatureManagerPersistableState>()),
                testing::HasSubstr(R"("ShowedStartedPopup":true)"));

    // The range has started and is well within its 7200 seconds, so a reminder comes in place of
    // the started view.
    manager->ServerTimeUpdated(Now + 900);
    const Ref<HardLevelsView> reminder = RunPopups();
    ASSERT_TRUE(reminder);
    EXPECT_EQ(reminder->Owner()->Name(), "HardLevelsReminderView");
    PressBack();
    EXPECT_TRUE(StepUntil([&] { return run->IsTerminated(); })) << "the back key counts as a dismissal";
    EXPECT_NEAR(StartedAt(), Now + 900, 2);

    // Level 12 is one past the range's last level, 11, so the range counts as completed.
    StandOn(12);
    const Ref<HardLevelsView> completed = RunPopups();
    ASSERT_TRUE(completed);
    EXPECT_EQ(completed->Owner()->Name(), "HardLevelsCompletedView");
    ASSERT_TRUE(Dismiss(completed));
    EXPECT_FALSE(CustomData()) << "the range has ended";
    EXPECT_FALSE(level::LevelProxy(map::MapIdentifier::Main, {9}).IsHard());
    EXPECT_FALSE(RunPopups());
}

TEST_F(HardLevelsPopupsTest, AnExpiredRangeShowsTheExpiredViewAndEnds)
{
    StandOn(10);
    Schedule(true);
    ASSERT_TRUE(Dismiss(RunPopups()));
    // The first dismissal started the clock at about Now, so 7300 seconds later the duration of
    // 7200 is over while the player is still inside the range.
    manager->ServerTimeUpdated(Now + 7300);
    const Ref<HardLevelsView> expired = RunPopups();
    ASSERT_TRUE(expired);
    EXPECT_EQ(expired->Owner()->Name(), "HardLevelsExpiredView");
    ASSERT_TRUE(Dismiss(expired));
    EXPECT_FALSE(CustomData());
}

struct HardLevelsPopupsHidden : HardLevelsPopupsTest
{
    HardLevelsPopupsHidden() : HardLevelsPopupsTest(false) {}
};

TEST_F(HardLevelsPopupsHidden, ARangeWithoutPopupsNeverStartsAndEndsQuietlyOnceExpired)
{
    StandOn(10);
    // The metadata asks for info views, so it is the false given for showLevelDifficulty that
    // keeps the popups away.
    Schedule(true);
    activation->RefreshFeatures();
    EXPECT_FALSE(RunPopups());
    EXPECT_FALSE(CustomData()->showedStartedPopup);
    StandOn(12);
    EXPECT_FALSE(RunPopups()) << "no completed view either";
    ASSERT_TRUE(CustomData());

    // Passing the range did not end it. It goes once its time is over, and the fade is needed too,
    // because it lets the stable clock catch up with the server's time.
    manager->ServerTimeUpdated(Now + 7300);
    manager->FadedToBlack();
    EXPECT_FALSE(RunPopups());
    EXPECT_FALSE(CustomData()) << "ended by the quiet pass";
}

} // namespace
} // namespace fizzmere::liveops::hard_levels
