/*
 * Checks the hard-levels rules apart from their popups: which received ranges activate, which
 * levels they make hard, when they expire and how they end. Most tests place the player with
 * StandOn, hand over a list with Receive and call RefreshFeatures, which activates ranges, quietly
 * ends others and raises the change event that the fixture counts. ServerTimeUpdated moves the
 * server's time, while the stable clock follows at a fade. The last two tests call the handler
 * alone, for merging and for metadata upgrades.
 */
#include "liveops/hard_levels/HardLevels.h"

#include "core/Error.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "level/data/LevelProxy.h"
#include "level/data/MainProgressionManager.h"
#include "liveops/features/FeatureManager.h"
#include "liveops/hard_levels/HardLevelsActivation.h"
#include "liveops/hard_levels/HardLevelsFeatureHandler.h"
#include "liveops/hard_levels/HardLevelsTimer.h"
#include "liveops/hard_levels/HardLevelsViews.h"
#include "map/popups/MapPopupManager.h"
#include "tests/liveops/hard_levels/HardLevelsFixture.h"
#include "tests/support/ViewTest.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::liveops::hard_levels {
namespace {

using level::LevelProxy;

class HardLevelsTest : public HardLevelsFixture
{
protected:
    HardLevelsTest()
    {
        // Counts from the fixture's start on, so a test that wants the count of a single step sets
        // changes back to 0 before it.
        activation->OnHardLevelsChanged.Subscribe([this] { ++changes; });
    }

    std::vector<std::string> Activated()
    {
        std::vector<std::string> ids;
        for (const auto& instance : manager->GetActivatedFeatures(handler))
            ids.push_back(instance->Id());
        return ids;
    }

    // The id must belong to an activated instance, because the lookup is dereferenced unchecked.
    Ref<HardLevelsInstanceCustomData> CustomData(const std::string& id)
    {
        return Cast<HardLevelsInstanceCustomData>(manager->GetActivatedFeature(handler, id)->GetCustomInstanceData());
    }

    int changes = 0;
};

TEST_F(HardLevelsTest, ARunningRangeMakesItsMainLevelsHardAndNoOthers)
{
    StandOn(9);
    Receive({HardRange("hl-1", Range(9, 11)), HardRange("hl-other", Range(9, 11, true, "tournament"))});
    activation->RefreshFeatures();
    // Two ranges activate in this refresh, yet the event is raised once for both.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(Activated(), (std::vector<std::string>{"hl-1", "hl-other"}));

    // Levels 8 and 12 lie just outside the range of 9 to 11, which shows that both of its ends are
    // included.
    for (const auto [humanNumber, hard] : {std::pair{8, false}, {9, true}, {10, true}, {11, true}, {12, false}})
    {
        SCOPED_TRACE(humanNumber);
        // Checks the helper first, since a neighbouring level from Dot would make the next two
        // checks meaningless.
        ASSERT_EQ(Dot(humanNumber).HumanNumber(), humanNumber);
        EXPECT_EQ(Dot(humanNumber).IsHard(), hard);
        EXPECT_EQ(Built<HardLevelsSystem>().hardLevels->IsLevelHard(Dot(humanNumber)), hard);
    }
    // A default proxy must be answered with false and not with an error.
    EXPECT_FALSE(Built<HardLevelsSystem>().hardLevels->IsLevelHard(LevelProxy()));
    // The filter compares with one end of the range only: 9 matches as the start, 10 lies inside
    // but matches no start, and 11 matches as the end.
    EXPECT_TRUE(activation->GetActivationDataForLevelInRange(Dot(9), RangeMatchFilter::Start));
    EXPECT_FALSE(activation->GetActivationDataForLevelInRange(Dot(10), RangeMatchFilter::Start));
    EXPECT_TRUE(activation->GetActivationDataForLevelInRange(Dot(11), RangeMatchFilter::End));
}

TEST_F(HardLevelsTest, OnlyRangesThePlayerHasNotPassedStartAndAnEqualRangeMakesOneLevelHard)
{
    StandOn(12);
    // From level 12, the range 9 to 11 is already passed and stays out, while 12 to 12 and 14 to
    // 16 activate. The last entry has no LevelRange; it is skipped without holding up the others.
    Receive({HardRange("behind", Range(9, 11)), HardRange("here", Range(12, 12)), HardRange("ahead", Range(14, 16)),
             HardRange("unreadable", JsonMap::Of({{"LevelDatabaseContext", "main"}, {"ShowInfoViews", true}}))});
    activation->RefreshFeatures();
    EXPECT_EQ(Activated(), (std::vector<std::string>{"here", "ahead"}));
    EXPECT_FALSE(Dot(11).IsHard());
    EXPECT_TRUE(Dot(12).IsHard());
    EXPECT_FALSE(Dot(13).IsHard());
    EXPECT_TRUE(Dot(14).IsHard());
}

TEST_F(HardLevelsTest, ExpiredRangesOutOfThePlayersWayEndQuietlyAlsoOncePassed)
{
    StandOn(9);
    Receive({HardRange("passed", Range(9, 11)), HardRange("never-reached", Range(20, 22), 0),
             HardRange("standing-in", Range(12, 13))});
    activation->RefreshFeatures();
    ASSERT_EQ(Activated().size(), 3u);
    // Gives the matching range its start time and flag without going through a popup.
    activation->MarkHardlLevelAsActivated(Dot(9));
    EXPECT_TRUE(CustomData("passed")->showedStartedPopup);
    EXPECT_EQ(manager->GetActivatedFeature(handler, "passed")->featureInstanceActivationData->activationServerTimeStamp,
              Now);
    // A duration of 0 sets no limit of its own, so this range can expire only through the end of
    // its schedule.
    manager->GetActivatedFeature(handler, "never-reached")->GetFeatureData()->SetEndUnixTime(Now + 100);

    StandOn(12);
    // 8000 seconds exceed both the duration of 7200 and the scheduled end at 100, so all three
    // ranges are over. Only the one that contains level 12 is kept, and its levels stay hard.
    manager->ServerTimeUpdated(Now + 8000);
    changes = 0;
    activation->RefreshFeatures();
    EXPECT_EQ(Activated(), (std::vector<std::string>{"standing-in"}))
        << "the range the player stands in waits for its popup";
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(Dot(10).IsHard());
    EXPECT_TRUE(Dot(12).IsHard());
    EXPECT_TRUE(activation->IsFeatureExpired(Dot(12)));
}

TEST_F(HardLevelsTest, AnUnstartedRangeWithTimeLeftOnTheStableClockHoldsTheQuietEnding)
{
    StandOn(5);
    Receive({HardRange("ahead", Range(9, 11))});
    activation->RefreshFeatures();
    // By the server's time the 7200 seconds are over, but an unstarted range is held until the
    // stable clock agrees.
    manager->ServerTimeUpdated(Now + 8000);
    changes = 0;
    activation->RefreshFeatures();
    EXPECT_EQ(Activated(), (std::vector<std::string>{"ahead"})) << "the stable clock has not moved on yet";
    EXPECT_EQ(changes, 0);

    // The fade moves the stable clock on, and the refresh after it then ends the range.
    manager->FadedToBlack();
    activation->RefreshFeatures();
    EXPECT_TRUE(Activated().empty());
    EXPECT_EQ(changes, 1);
}

TEST_F(HardLevelsTest, EndingNeedsCompletionOrExpiryAndARemovedRangeExpires)
{
    StandOn(9);
    Receive({HardRange("hl-1", Range(9, 11))});
    activation->RefreshFeatures();
    EXPECT_THAT([&] { activation->DeactivateHardLevels(Dot(9), EventState::Started); },
                testing::ThrowsMessage<Error>("Hard levels should only deactivate due to completion or expiration"));

    // Level 10 is inside the range but is not its last level, so this call finds nothing to end.
    activation->DeactivateHardLevels(Dot(10), EventState::Completed);
    EXPECT_EQ(Activated().size(), 1u) << "completion is matched by the range's last level";
    EXPECT_FALSE(activation->IsFeatureExpired(Dot(10)));

    // Removal leaves the instance activated and only makes it expired. Its date becomes one second
    // after the epoch, which stays distinct from the plain epoch given for a level in no range.
    handler->FeatureRemovedFromDashboard(manager->GetActivatedFeature(handler, "hl-1"));
    EXPECT_TRUE(activation->IsFeatureExpired(Dot(10)));
    EXPECT_EQ(activation->GetExpirationDateForHardLevels(Dot(10)), DateTime::UnixEpoch().AddSeconds(1));
    activation->DeactivateHardLevels(Dot(10), EventState::Expired);
    EXPECT_TRUE(Activated().empty());
    // With no range left, the answer is still true, and ending it a second time must pass without
    // an error.
    EXPECT_TRUE(activation->ShouldDeactivate(Dot(10)));
    activation->DeactivateHardLevels(Dot(10), EventState::Expired);
}

TEST_F(HardLevelsTest, TheExpiryDateIsTheEarlierOfTheScheduleAndTheDuration)
{
    StandOn(9);
    auto endless = HardRange("endless", Range(9, 9), 0);
    Receive({HardRange("timed", Range(10, 10), 7200), endless});
    activation->RefreshFeatures();
    // Three outcomes are kept apart: a date when the duration sets a limit, no value when nothing
    // does, and the epoch when no range covers the level.
    EXPECT_EQ(activation->GetExpirationDateForHardLevels(Dot(10)), DateTime::UnixEpoch().AddSeconds(Now + 7200));
    EXPECT_EQ(activation->GetExpirationDateForHardLevels(Dot(9)), std::nullopt);
    EXPECT_EQ(activation->GetExpirationDateForHardLevels(Dot(30)), DateTime::UnixEpoch());

    const auto timers = HardLevelsTimerController::Instance();
    ASSERT_TRUE(timers);
    EXPECT_EQ(timers->TimeLeftText(), "") << "the player stands in the endless range";
    StandOn(10);
    // The clock may run on during the test, so a few seconds less than two hours are accepted,
    // with or without a leading zero.
    EXPECT_THAT(timers->TimeLeftText(), testing::MatchesRegex("0?(2:00:00|1:59:5[0-9])"));
    // Level 11 is in neither range, so its expiry date is the epoch, which reads as already over.
    StandOn(11);
    EXPECT_EQ(timers->TimeLeftText(), "Ended");
}

TEST_F(HardLevelsTest, EitherDevicesShowingCountsAfterAMerge)
{
    // The result is a logical or: one true side is enough, and two false sides must not produce a
    // true.
    for (const auto [local, cloud] : {std::pair{true, false}, {false, true}, {false, false}})
    {
        auto toMerge = New<HardLevelsInstanceCustomData>();
        auto current = New<HardLevelsInstanceCustomData>();
        auto other = New<HardLevelsInstanceCustomData>();
        current->showedStartedPopup = local;
        other->showedStartedPopup = cloud;
        handler->MergeFeatureInstanceStates(toMerge, current, other);
        EXPECT_EQ(toMerge->showedStartedPopup, local || cloud);
    }
}

TEST_F(HardLevelsTest, OlderMetadataReachesTheCurrentLayout)
{
    const auto v1 = JsonMap::Of({{"levelDatabaseContext", "main"},
                                 {"showInfoViews", true},
                                 {"levelRanges", JsonList::Of({JsonMap::Of({{"indexFrom", 8}, {"indexTo", 10}}),
                                                               JsonMap::Of({{"indexFrom", 30}, {"indexTo", 40}})})}});
    EXPECT_EQ(handler->UpgradeMetaData(v1, 0, 1), v1);
    // This step keeps the first range of the list, 8 to 10, drops 30 to 40, and renames the keys
    // to begin with a capital.
    const Ref<JsonMap> v2 = handler->UpgradeMetaData(v1, 1, 2);
    EXPECT_EQ(v2->ToString(),
              R"({"LevelDatabaseContext":"main","ShowInfoViews":true,"LevelRange":{"IndexFrom":8,"IndexTo":10}})");
    EXPECT_EQ(handler->UpgradeMetaData(v2, 1, 2), v2) << "already a single range";
    // Indices count from 0 and human numbers from 1, so 8 to 10 becomes 9 to 11.
    EXPECT_EQ(
        handler->UpgradeMetaData(v2, 2, 3)->ToString(),
        R"({"LevelDatabaseContext":"main","ShowInfoViews":true,"LevelRange":{"FromHumanNumber":9,"ToHumanNumber":11}})");

    EXPECT_THAT([&] { handler->UpgradeMetaData(New<JsonMap>(), 1, 2); },
                testing::ThrowsMessage<Error>("Current meta data did not contain expected data"));
    // Upgrades go one version at a time: 3 to 4 is beyond the current layout, 0 to 2 skips a step,
    // and -1 is no version.
    for (const auto [from, to] : {std::pair{3, 4}, {0, 2}, {-1, 0}})
        EXPECT_THROW(handler->UpgradeMetaData(v2, from, to), Error) << from << " to " << to;
}

} // namespace
} // namespace fizzmere::liveops::hard_levels
