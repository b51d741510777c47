/*
 * Merges one device's copy of the feature instances with the cloud's and checks which instance
 * survives, whose activation it carries, what its counter becomes and which events are reported.
 * Most tests pass hand-built instances straight to the merge and read what it returns, while the
 * handlers note the instances they are asked to end. The last test goes through the manager's
 * whole state instead. The deactivated ids in that state also steer the direct merges, so a test
 * adds to them before the call they should affect.
 */
#include "liveops/features/FeatureMergeUtil.h"

#include "core/Error.h"
#include "tests/liveops/features/TestFeatureHandler.h"
#include "tests/support/FeatureManagerFixture.h"

namespace fizzmere::liveops {

namespace {

using namespace testing;
using namespace testing_handlers;

/// Closes an instance that a merge drops its own way, as the level dash does.
class EndingHandler : public TestHandler, public IEndPreviousFeature
{
public:
    using TestHandler::TestHandler;

    void EndPreviousInstanceOfFeature(const Ref<ActivatedFeatureInstanceData>& instance) override
    {
        ended.push_back(instance->Id());
    }

    // Ids in the order they were ended. Both handlers live as long as the fixture, so a test with
    // several merges has to clear this between them.
    std::vector<std::string> ended;
};

// Server time of each test. Ends are written relative to it, so now - 1 is already over, and the
// default start of 9000 lies 1000 before it.
constexpr int now = 10000;

struct FeatureMerge : FeatureManagerFixture
{
    FeatureMerge() { SetServerTime(now); }

    /// Activated at `now` with `count` in its state; it runs until `end`.
    static Ref<ActivatedFeatureInstanceData> Instance(std::string id, const IFeatureTypeHandler& handler,
                                                      std::int64_t end, int count = 0, std::int64_t start = 9000)
    {
        auto state = New<CountState>();
        state->count = count;
        return New<ActivatedFeatureInstanceData>(
            state, New<FeatureInstanceActivationData>(Feature(std::move(id), handler.FeatureType(), start, end), now));
    }

    // Wraps the instances as one side's saved record. An empty list still gives a record, which is
    // a different input from a null one.
    static Ref<FeatureTypeData> Record(std::vector<Ref<ActivatedFeatureInstanceData>> instances)
    {
        auto record = New<FeatureTypeData>(New<BestState>());
        record->activatedFeatureInstanceDatas = std::move(instances);
        return record;
    }

    static std::vector<std::string> Ids(const std::vector<Ref<ActivatedFeatureInstanceData>>& instances)
    {
        std::vector<std::string> ids;
        for (const auto& instance : instances)
            ids.push_back(instance->Id());
        return ids;
    }

    static int Count(const Ref<ActivatedFeatureInstanceData>& instance)
    {
        return Cast<CountState>(instance->GetCustomInstanceData())->count;
    }

    const Ref<FeatureMergeUtil> merge = New<FeatureMergeUtil>(analytics);
    const Ref<EndingHandler> multiple = New<EndingHandler>("test-multiple", true);
    const Ref<EndingHandler> single = New<EndingHandler>("test-single");
};

TEST_F(FeatureMerge, SeveralInstancesKeepBothSidesAndMergeWhatBothHave)
{
    // Both sides know "b" but differ in end and count, so the merged one shows which side each
    // value came from.
    const auto b = Instance("b", *multiple, now + 100, 2);
    const auto cloudB = Instance("b", *multiple, now + 300, 5);
    const auto local = Record({Instance("a", *multiple, now + 100), b});
    const auto cloud = Record({cloudB, Instance("c", *multiple, now + 100)});

    const auto merged = merge->MergeMultiple(multiple, local, cloud);
    // What one side alone has comes first, the local "a" and then the cloud's "c"; the instance on
    // both sides is last, which is why index 2 is "b" below.
    EXPECT_THAT(Ids(merged), ElementsAre("a", "c", "b"));
    // The handler keeps the larger count, max(2, 5) = 5. The activation is the cloud's because it
    // has 300 left against 100.
    EXPECT_EQ(Count(merged[2]), 5);
    EXPECT_EQ(merged[2]->featureInstanceActivationData, cloudB->featureInstanceActivationData);
    EXPECT_THAT(EventNames(), ElementsAre("featureStartedFromMerge"));
    EXPECT_EQ(recording->Last("featureStartedFromMerge").Get("FeatureInstanceId"), Any(std::string("c")));
    // Neither copy is changed: the caller stores the result.
    EXPECT_THAT(Ids(*local->activatedFeatureInstanceDatas), ElementsAre("a", "b"));
    EXPECT_THAT(Ids(*cloud->activatedFeatureInstanceDatas), ElementsAre("b", "c"));

    // An id this player has deactivated does not come back from the cloud: "c" drops out although
    // the cloud record still lists it.
    State()->deactivatedFeatures.push_back("c");
    EXPECT_THAT(Ids(merge->MergeMultiple(multiple, local, cloud)), ElementsAre("a", "b"));
    // The first name is left from the merge above. The second merge adds a start and then an end
    // for "c".
    EXPECT_THAT(EventNames(),
                ElementsAre("featureStartedFromMerge", "featureStartedFromMerge", "featureEndedFromMerge"));
}

TEST_F(FeatureMerge, ASingleInstanceComesFromEitherSideAndTwoOnOneSideFail)
{
    const auto a = Instance("a", *single, now + 100);
    // An empty record and a null one count alike as a side with nothing. Keeping the local
    // instance reports no event, while taking one from the cloud reports a start, since it is new
    // to this device.
    EXPECT_THAT(Ids(merge->MergeMultiple(single, Record({a}), Record({}))), ElementsAre("a"));
    EXPECT_THAT(Ids(merge->MergeMultiple(single, Record({a}), nullptr)), ElementsAre("a"));
    EXPECT_THAT(EventNames(), IsEmpty());
    EXPECT_THAT(Ids(merge->MergeMultiple(single, nullptr, Record({a}))), ElementsAre("a"));
    EXPECT_THAT(EventNames(), ElementsAre("featureStartedFromMerge"));

    const auto twice = Record({a, Instance("b", *single, now + 100)});
    // The surplus instance is tried on either side, because a merge that looked at one side alone
    // would pass half of this.
    for (const auto& [local, cloud] : {std::pair(twice, Record({a})), std::pair(Record({a}), twice)})
    {
        EXPECT_THAT([&] { merge->MergeMultiple(single, local, cloud); },
                    ThrowsMessage<Error>(HasSubstr("Single instance feature handler has more than one instance!")));
        EXPECT_EQ(recording->Last("clientError").Get("errorName"), Any(std::string("MergeMultipleFailed")));
    }
    // A refused merge must leave its input as it was, with both instances still in the record.
    EXPECT_THAT(Ids(*twice->activatedFeatureInstanceDatas), ElementsAre("a", "b"));
}

TEST_F(FeatureMerge, TheSideWithMoreTimeLeftGivesTheActivationAndTiesGoToTheCloud)
{
    // Time left is measured from `now`. The equal pair of 200 and 200 pins the tie, which a strict
    // comparison the wrong way round would give to the local side.
    const struct
    {
        int localLeft;
        int cloudLeft;
        bool keepsCloud;
    } cases[] = {{100, 300, true}, {300, 100, false}, {200, 200, true}};
    for (const auto& [localLeft, cloudLeft, keepsCloud] : cases)
    {
        const auto local = Instance("a", *single, now + localLeft, 7);
        const auto cloud = Instance("a", *single, now + cloudLeft, 3);
        const auto merged = merge->MergeSingle(single, local, cloud);
        EXPECT_EQ(merged->featureInstanceActivationData, (keepsCloud ? cloud : local)->featureInstanceActivationData)
            << localLeft << " " << cloudLeft;
        // The counter is merged apart from the activation: max(7, 3) = 7 even in the rows where
        // the cloud's activation wins.
        EXPECT_EQ(Count(merged), 7);
        // The merged count sits in a state object of its own, so writing it cannot change the
        // local copy.
        EXPECT_NE(merged->GetCustomInstanceData(), local->GetCustomInstanceData());
    }
}

TEST_F(FeatureMerge, TwoDifferentInstancesAreJoinedWhileBothRunElseTheLiveOrLaterOneIsKept)
{
    // Both still run at `now`, with 100 and 500 left. The longer one gives the id "b", and the
    // counts merge to max(1, 4) = 4.
    const auto joined =
        merge->MergeSingle(single, Instance("a", *single, now + 100, 1), Instance("b", *single, now + 500, 4));
    EXPECT_EQ(joined->Id(), "b");
    EXPECT_EQ(Count(joined), 4);
    EXPECT_EQ(recording->Last("clientError").Get("errorName"),
              Any(std::string("MergingMultipleActiveInstancesOfSingleFeature")));
    // Joining ends neither instance, because the progress of both goes on in the result. The clash
    // is reported as a client error but does not throw.
    EXPECT_THAT(single->ended, IsEmpty());

    // The first two rows have one side still running, and that side is kept. In the last two both
    // are over, so the later start decides, 9500 against 9000, and equal starts go to the cloud.
    const struct
    {
        std::int64_t localEnd, cloudEnd, localStart, cloudStart;
        std::string kept;
    } cases[] = {
        {now - 1, now + 100, 9000, 9000, "cloud"},
        {now + 100, now - 1, 9000, 9000, "local"},
        {now - 1, now - 1, 9500, 9000, "local"},
        {now - 1, now - 1, 9000, 9000, "cloud"},
    };
    for (const auto& [localEnd, cloudEnd, localStart, cloudStart, kept] : cases)
    {
        single->ended.clear();
        const auto merged = merge->MergeSingle(single, Instance("local", *single, localEnd, 0, localStart),
                                               Instance("cloud", *single, cloudEnd, 0, cloudStart));
        EXPECT_EQ(merged->Id(), kept);
        // Exactly the instance that was not kept is handed to the handler to end, once.
        EXPECT_THAT(single->ended, ElementsAre(kept == "cloud" ? "local" : "cloud"));
    }

    // An instance that this player has ended already is not ended again.
    single->ended.clear();
    State()->deactivatedFeatures.push_back("local");
    EXPECT_EQ(
        merge->MergeSingle(single, Instance("local", *single, now - 1), Instance("cloud", *single, now + 100))->Id(),
        "cloud");
    EXPECT_THAT(single->ended, IsEmpty());
}

TEST_F(FeatureMerge, ASurvivorTakesTheLatestDownloadedRecordOfItsId)
{
    // Same id and start as the cloud instance below, but it ends at now + 5000 instead of now +
    // 100, so the two records can be told apart.
    const Ref<FeatureData> moved = Feature("a", single->FeatureType(), 9000, now + 5000);
    Receive({}, {moved});
    const auto merged = merge->MergeSingle(single, nullptr, Instance("a", *single, now + 100));
    EXPECT_EQ(merged->GetFeatureData(), moved);
    // Swapping in the downloaded record leaves the activation time alone; otherwise a changed
    // schedule would restart the player's own time.
    EXPECT_EQ(merged->featureInstanceActivationData->activationServerTimeStamp, now);
}

TEST_F(FeatureMerge, AFailingMergeOfThePartLeavesTheLocalInstancesWhole)
{
    // Has to come first: the at() below throws unless the type already has its record in the
    // state.
    Register({multiple, single});
    State()->featureTypeDatas.at("test-multiple")->activatedFeatureInstanceDatas =
        std::vector<Ref<ActivatedFeatureInstanceData>>{Instance("a", *multiple, now + 100),
                                                       Instance("b", *multiple, now + 100)};
    FeatureManagerPersistableState cloud;
    // Two cloud instances with the id of one of this device's cannot be paired.
    cloud.featureTypeDatas["test-multiple"] =
        Record({Instance("b", *multiple, now + 100), Instance("b", *multiple, now + 200)});

    // The error reaches the caller of the whole merge, and the state must still hold "a" and "b"
    // rather than a half-merged list.
    EXPECT_THAT([&] { Merge(cloud); }, Throws<Error>());
    EXPECT_EQ(recording->Last("clientError").Get("errorName"), Any(std::string("MergeMultipleFailed")));
    EXPECT_THAT(Ids(*State()->featureTypeDatas.at("test-multiple")->activatedFeatureInstanceDatas),
                ElementsAre("a", "b"));

    // The same copies merge once the cloud's is whole, and the instance on both sides keeps the cloud's activation.
    cloud.featureTypeDatas["test-multiple"] = Record({Instance("b", *multiple, now + 300)});
    Merge(cloud);
    const auto& merged = *State()->featureTypeDatas.at("test-multiple")->activatedFeatureInstanceDatas;
    EXPECT_THAT(Ids(merged), ElementsAre("a", "b"));
    // "b" ends at now + 300 on the cloud and now + 100 here, so the cloud's longer activation
    // wins.
    EXPECT_EQ(merged[1]->GetFeatureData()->CorrectedEndUnixTime(), now + 300);
}

} // namespace

} // namespace fizzmere::liveops
