/*
 * Checks how the feature state is written as JSON, read back, merged with a cloud copy and
 * repaired where it does not fit its handlers. The first tests use bare state objects with Encode
 * and Decode, and some call the merge or the repair on them directly. Others go through the
 * fixture's Merge, SwitchUser and Restart and read the outcome from State() or the manager.
 * Handlers have to be registered before a merge or a repair that should know their types, since
 * the handler decides which custom data classes fit and whether several instances may run.
 */
#include "liveops/features/FeatureManagerPersistableState.h"

#include "core/Error.h"
#include "core/json/JsonText.h"
#include "runtime/json/JsonSerializer.h"
#include "tests/liveops/features/TestFeatureHandler.h"
#include "tests/support/FeatureManagerFixture.h"

#include <fmt/format.h>

namespace fizzmere::liveops {
namespace {

using runtime::JsonSerializer;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using testing_handlers::BestState;
using testing_handlers::CountState;
using testing_handlers::TestHandler;

// The feature gets no start, end or metadata; serverTime becomes its activation stamp. The class
// name string is not set here, so the repair tests, which work on objects that were never decoded,
// fill it in themselves.
Ref<ActivatedFeatureInstanceData> Instance(const std::string& id, const std::string& type, int serverTime = 0,
                                           Ref<FeatureInstanceCustomData> data = New<CountState>())
{
    auto feature = New<FeatureData>();
    feature->id = id;
    feature->type = type;
    return New<ActivatedFeatureInstanceData>(std::move(data), New<FeatureInstanceActivationData>(feature, serverTime));
}

Ref<FeatureManagerPersistableState> Decode(std::string_view json)
{
    return JsonSerializer::Decode<FeatureManagerPersistableState>(json);
}

class FeatureStateTest : public FeatureManagerFixture
{
protected:
    // Created but not registered, so each test decides whether "level-dash" has a handler.
    Ref<TestHandler> dash = New<TestHandler>("level-dash");
};

TEST_F(FeatureStateTest, ThePartWritesItsShortKeysAndRebuildsTheLiveCustomData)
{
    auto state = New<FeatureManagerPersistableState>();
    auto typeData = New<FeatureTypeData>(New<BestState>());
    Cast<BestState>(typeData->GetFeatureTypeCustomData())->best = 9;
    auto count = New<CountState>();
    count->count = 4;
    // The arrow goes straight to the list: a new type record starts with an empty list, not with a
    // missing one.
    typeData->activatedFeatureInstanceDatas->push_back(Instance("a", "level-dash", 77, count));
    state->featureTypeDatas["level-dash"] = typeData;
    // One id more than the 50 that are written. The oldest, "old-0", is dropped, so the expected
    // list starts with "old-1".
    for (int i = 0; i < 51; ++i)
        state->deactivatedFeatures.push_back("old-" + std::to_string(i));
    state->serverTimestamp = 1234;

    const std::string json = JsonSerializer::Encode(*state);
    // The whole text is compared, so a renamed key, an added field or a new field order fails
    // here. The short keys are the stored format: a renamed one would no longer match states that
    // are already saved. Each custom data object stands next to its class name in "cdt", which
    // decoding needs to choose the class.
    EXPECT_EQ(
        json, R"({"sv":1,"fid":{"level-dash":{"fhpsb":{"sv":1,"b":9},"cdt":"Tests.BestState","afid":[)"
              R"({"ficd":{"sv":1,"n":4},"cdt":"Tests.CountState","fiad":{"afd":{"id":"a","type":"level-dash",)"
              R"("startAt":0,"endAt":0,"maxDuration":0,"minDuration":0},"ast":77}}]}},"df":[)" +
                  [] {
                      std::string ids;
                      // Starts at 1 because of the dropped id; the comma goes before every id but
                      // the first.
                      for (int i = 1; i < 51; ++i)
                          ids += (i > 1 ? ",\"old-" : "\"old-") + std::to_string(i) + "\"";
                      return ids;
                  }() +
                  R"(],"dfp":[],"st":1234})");

    const auto decoded = Decode(json);
    const auto record = decoded->featureTypeDatas.at("level-dash");
    // The cast needs the derived class, so this also shows that decoding built the class named in
    // "cdt" and not the base class.
    EXPECT_EQ(Cast<BestState>(record->GetFeatureTypeCustomData())->best, 9);
    EXPECT_EQ(Cast<CountState>(record->activatedFeatureInstanceDatas->at(0)->GetCustomInstanceData())->count, 4);
    EXPECT_EQ(record->activatedFeatureInstanceDatas->at(0)->Id(), "a");
}

TEST_F(FeatureStateTest, AClassNameThatIsNoCustomDataIsKeptAsReadAndBuildsNothing)
{
    // "Tests.TestMetaData" is a registered class, but no custom data; the other name is nobody's.
    for (const char* name : {"Tests.TestMetaData", "Gone.OldState"})
    {
        SCOPED_TRACE(name);
        // Doubled braces are literal ones for fmt. The name goes in twice, once for the type's
        // data and once for the instance's, so both levels are tested with it.
        const std::string json =
            fmt::format(R"({{"fid":{{"quest":{{"fhpsb":{{"x":1}},"cdt":"{0}","afid":[{{"ficd":{{"y":2}},"cdt":"{0}",)"
                        R"("fiad":{{"afd":{{"id":"q","type":"quest"}},"ast":5}}}}]}}}}}})",
                        name);
        const auto state = Decode(json);
        ASSERT_TRUE(state);
        const auto record = state->featureTypeDatas.at("quest");
        // The record and its instance survive with null custom data, so code that reads a decoded
        // state has to expect null here.
        EXPECT_FALSE(record->GetFeatureTypeCustomData());
        EXPECT_FALSE(record->activatedFeatureInstanceDatas->at(0)->GetCustomInstanceData());

        // Encoding writes the unread data and its class name back as they came, so loading and
        // saving loses nothing of a class that cannot be built.
        const auto written = ParseJsonMap(JsonSerializer::Encode(*state))->GetMap("fid")->GetMap("quest");
        EXPECT_EQ(written->GetString("cdt"), name);
        EXPECT_EQ(written->GetMap("fhpsb")->ToString(), R"({"x":1})");
        EXPECT_EQ(written->GetList("afid")->GetMap(0)->GetMap("ficd")->ToString(), R"({"y":2})");
    }
}

TEST_F(FeatureStateTest, MissingOrEmptyCustomDataBecomesTheBaseClass)
{
    // Neither a class name nor data is given at either level. Unlike an unknown name, this yields
    // a base class object and not null.
    const auto state = Decode(R"({"fid":{"quest":{"afid":[{"fiad":{"ast":5}}]}}})");
    const auto record = state->featureTypeDatas.at("quest");
    EXPECT_EQ(TypeOf(*record->GetFeatureTypeCustomData()), TypeOf<FeatureTypeCustomData>());
    EXPECT_EQ(record->GetFeatureTypeCustomData()->serializedVersion, 1);
    EXPECT_EQ(TypeOf(*record->activatedFeatureInstanceDatas->at(0)->GetCustomInstanceData()),
              TypeOf<FeatureInstanceCustomData>());
    // A record built in code has to bring its custom data: null throws. The null of the test above
    // comes from decoding alone.
    EXPECT_THROW((void)New<FeatureTypeData>(nullptr), Error);
    EXPECT_THROW((void)New<ActivatedFeatureInstanceData>(nullptr, New<FeatureInstanceActivationData>()), Error);
}

TEST(FeatureRecords, TheEndAndTheNotificationTimesReadAsDocumented)
{
    const auto feature = New<FeatureData>();
    // Zero and negative ends mean no end. Correcting them to the largest value lets callers
    // compare with the clock directly; a raw 0 would look like an end long past.
    for (const int end : {0, -5})
    {
        feature->SetEndUnixTime(end);
        EXPECT_EQ(feature->CorrectedEndUnixTime(), INT64_MAX);
    }
    feature->SetEndUnixTime(-1);
    EXPECT_EQ(feature->CorrectedEndUnixTime(), INT64_MAX);
    // The smallest end that counts as a real one.
    feature->SetEndUnixTime(1);
    EXPECT_EQ(feature->CorrectedEndUnixTime(), 1);

    // Switched off, the settings return no times although the list still holds 3600. The extra
    // parentheses keep the commas inside the braces from splitting the macro's arguments.
    EXPECT_THAT((FeatureNotificationSettings{false, {3600}}.GetNotificationTimes()), IsEmpty());
    EXPECT_THAT((FeatureNotificationSettings{true, {3600}}.GetNotificationTimes()), ElementsAre(3600));
}

TEST_F(FeatureStateTest, AMergeInterleavesTheEndedIdsAndTakesTheNewerServerTime)
{
    auto local = New<FeatureManagerPersistableState>();
    local->deactivatedFeatures = {"a", "b", "c"};
    local->deactivatedFeaturesPermanent = {"p"};
    local->serverTimestamp = 100;
    auto newest = New<FeatureManagerPersistableState>();
    newest->deactivatedFeatures = {"b", "d"};
    newest->deactivatedFeaturesPermanent = {"q", "p"};
    newest->serverTimestamp = 90;

    local->MergeFromOther(*newest, nullptr);
    // The lists are taken in turns and repeats are skipped: "a" and "b" from the first places,
    // then "b" (known) and "d", then "c". As the written list loses its oldest entries first, this
    // keeps the latest ids of both devices near the end.
    EXPECT_THAT(local->deactivatedFeatures, ElementsAre("a", "b", "d", "c"));
    EXPECT_THAT(local->deactivatedFeaturesPermanent, ElementsAre("p", "q"));
    // The higher stamp wins, here the local 100 over 90, even though the other copy is the one
    // called newest.
    EXPECT_EQ(local->serverTimestamp, 100);
}

TEST_F(FeatureStateTest, AMergeTakesTypesFromTheCloudUnlessOnlyThisDeviceOrAHandlerHasThem)
{
    Register({dash});
    auto local = New<FeatureManagerPersistableState>();
    auto newest = New<FeatureManagerPersistableState>();
    const auto mine = New<FeatureTypeData>(New<BestState>());
    // The entries cover a type known only here, one known to both without a handler, one known
    // only to the cloud and, further down, one with a registered handler.
    local->featureTypeDatas["only-local"] = mine;
    local->featureTypeDatas["unhandled"] = New<FeatureTypeData>(New<FeatureTypeCustomData>());
    const auto theirs = New<FeatureTypeData>(New<FeatureTypeCustomData>());
    newest->featureTypeDatas["unhandled"] = theirs;
    const auto cloudOnly = New<FeatureTypeData>(New<FeatureTypeCustomData>());
    newest->featureTypeDatas["only-cloud"] = cloudOnly;

    auto localDash = New<FeatureTypeData>(New<BestState>());
    Cast<BestState>(localDash->GetFeatureTypeCustomData())->best = 3;
    localDash->activatedFeatureInstanceDatas =
        std::vector<Ref<ActivatedFeatureInstanceData>>{Instance("dash-1", "level-dash")};
    local->featureTypeDatas["level-dash"] = localDash;
    auto cloudDash = New<FeatureTypeData>(New<BestState>());
    Cast<BestState>(cloudDash->GetFeatureTypeCustomData())->best = 8;
    cloudDash->customDataTypeAsString = "Tests.BestState";
    newest->featureTypeDatas["level-dash"] = cloudDash;

    local->MergeFromOther(*newest, nullptr);
    // These checks compare references, not contents: a type without a handler is taken over whole,
    // so the cloud's object replaces the local one.
    EXPECT_EQ(local->featureTypeDatas.at("only-local"), mine);
    EXPECT_EQ(local->featureTypeDatas.at("unhandled"), theirs);
    EXPECT_EQ(local->featureTypeDatas.at("only-cloud"), cloudOnly);
    // With a handler the local record object stays and the merge is written into it: a best of 3
    // here and 8 in the cloud gives 8.
    EXPECT_EQ(local->featureTypeDatas.at("level-dash"), localDash);
    EXPECT_EQ(Cast<BestState>(localDash->GetFeatureTypeCustomData())->best, 8);
    // The cloud's record lists no instances, yet "dash-1" keeps running: an instance missing there
    // is not taken for an ended one.
    EXPECT_EQ(localDash->activatedFeatureInstanceDatas->size(), 1u);
}

TEST_F(FeatureStateTest, AnEmptyRecordOfTheCloudCopyCountsAsMissing)
{
    Register({dash});
    SetServerTime(1000);
    const auto feature = Feature("dash-1", "level-dash", 500, 5000);
    Receive({feature});
    const auto local = manager->ActivateFeature(dash, feature);

    // A cloud copy is outside input: a type record of null must neither fail the merge nor replace a record here.
    Merge(*Decode(R"({"fid":{"level-dash":null,"dummy":null,"quest":null}})"));
    EXPECT_THAT(manager->GetActivatedFeatures(dash), ElementsAre(local));
    // A type that is null in the cloud and unknown here gets no entry at all, so no null record
    // enters the map.
    EXPECT_FALSE(State()->featureTypeDatas.contains("quest"));
    EXPECT_NE(State()->featureTypeDatas.at("dummy"), nullptr);
}

TEST_F(FeatureStateTest, AnInstanceOfAnUnknownTypeFromTheCloudDoesNotStopTheNextStart)
{
    Register({});
    SetServerTime(1000);
    // Two cloud copies, each with one instance of a type that no handler runs, filed under the dummy's record.
    const auto cloudCopy = [](std::string_view id) {
        // The class names are taken from the base classes themselves, so the custom data can be
        // built and only the unknown instance type is out of the ordinary.
        return Decode(fmt::format(R"({{"fid":{{"dummy":{{"cdt":"{}","afid":[{{"cdt":"{}","fiad":{{"afd":)"
                                  R"({{"id":"{}","type":"unknown","endAt":9000}},"ast":900}}}}]}}}}}})",
                                  TypeOf<FeatureTypeCustomData>().FullName(),
                                  TypeOf<FeatureInstanceCustomData>().FullName(), id));
    };
    Merge(*cloudCopy("u-1"));
    Merge(*cloudCopy("u-2"));
    // The ids differ, so the second merge adds its instance beside the first instead of pairing
    // the two.
    ASSERT_EQ(State()->featureTypeDatas.at("dummy")->activatedFeatureInstanceDatas->size(), 2u);

    // The repair at the next start judges them by the record's own handler, which allows several.
    Restart();
    // Looking up a handler by the instance's own type, "unknown", would find none, and the start
    // must not fail over that.
    EXPECT_NO_THROW(Register({}));
    EXPECT_EQ(State()->featureTypeDatas.at("dummy")->activatedFeatureInstanceDatas->size(), 2u);
}

TEST_F(FeatureStateTest, TheRepairDropsWhatDoesNotFitItsHandler)
{
    Register({dash});
    auto state = New<FeatureManagerPersistableState>();

    auto stale = New<FeatureTypeData>(New<FeatureTypeCustomData>());
    // The name does not match the handler's type data, so the whole record is reset: its instances
    // are dropped, and new type data is made together with its class name.
    stale->customDataTypeAsString = "VelmoraModules.FeatureManager.FeatureTypeCustomData";
    stale->activatedFeatureInstanceDatas =
        std::vector<Ref<ActivatedFeatureInstanceData>>{Instance("old", "level-dash")};
    state->featureTypeDatas["level-dash"] = stale;
    FeatureManagerPersistableState::CleanStateIfInvalid(*state);
    // Optional requires a list that is present and empty; a missing list would fail.
    EXPECT_THAT(stale->activatedFeatureInstanceDatas, Optional(IsEmpty()));
    EXPECT_EQ(stale->customDataTypeAsString, "Tests.BestState");
    EXPECT_TRUE(Is<BestState>(stale->GetFeatureTypeCustomData()));
    EXPECT_THAT(EventNames(), Contains("errorReportingFixedIncompatibleFeatureDataTypes"));

    // Here the type data fits and just one instance does not, so the repair drops that instance
    // and leaves the rest of the record.
    auto mixed = New<FeatureTypeData>(New<BestState>());
    mixed->customDataTypeAsString = "Tests.BestState";
    auto kept = Instance("kept", "level-dash");
    kept->customDataTypeAsString = "Tests.CountState";
    auto foreign = Instance("foreign", "level-dash", 0, New<FeatureInstanceCustomData>());
    foreign->customDataTypeAsString = "VelmoraModules.FeatureManager.FeatureInstanceCustomData";
    // The foreign instance stands first, so its removal must not make the repair skip or lose the
    // one behind it.
    mixed->activatedFeatureInstanceDatas = std::vector<Ref<ActivatedFeatureInstanceData>>{foreign, kept};
    state->featureTypeDatas["level-dash"] = mixed;
    FeatureManagerPersistableState::CleanStateIfInvalid(*state);
    EXPECT_THAT(mixed->activatedFeatureInstanceDatas, Optional(ElementsAre(kept)));
}

TEST_F(FeatureStateTest, TwoInstancesOfASingleInstanceTypeBecomeOneOrNone)
{
    Register({dash});
    SetServerTime(5000);
    // Builds a record whose class names and end times all fit, so the number of instances is the
    // one thing left for the repair to object to.
    const auto record = [](std::vector<Ref<ActivatedFeatureInstanceData>> instances) {
        auto typeData = New<FeatureTypeData>(New<BestState>());
        typeData->customDataTypeAsString = "Tests.BestState";
        for (const auto& instance : instances)
        {
            instance->customDataTypeAsString = "Tests.CountState";
            instance->GetFeatureData()->SetEndUnixTime(9000);
        }
        typeData->activatedFeatureInstanceDatas = std::move(instances);
        return typeData;
    };
    auto state = New<FeatureManagerPersistableState>();
    // Three entries, two of them with the same id. The repair has to reduce both the repeated "a"
    // and the different "c" until one instance is left.
    state->featureTypeDatas["level-dash"] = record(
        {Instance("a", "level-dash", 4000), Instance("a", "level-dash", 4500), Instance("c", "level-dash", 4000)});
    FeatureManagerPersistableState::CleanStateIfInvalid(*state);
    const auto& merged = *state->featureTypeDatas.at("level-dash")->activatedFeatureInstanceDatas;
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0]->Id(), "a");
    // Merging instances of a single-instance type is reported as a client error, although the
    // repair succeeds.
    EXPECT_THAT(EventNames(), Contains("clientError"));

    // Both ended elsewhere: the merge keeps neither, and the list is left empty rather than holding a null.
    State()->deactivatedFeatures = {"x", "y"};
    state->featureTypeDatas["level-dash"] = record({Instance("x", "level-dash", 10), Instance("y", "level-dash", 20)});
    FeatureManagerPersistableState::CleanStateIfInvalid(*state);
    EXPECT_THAT(state->featureTypeDatas.at("level-dash")->activatedFeatureInstanceDatas, Optional(IsEmpty()));
}

TEST_F(FeatureStateTest, ASwitchOfUserToABrokenCloudCopyIsRepairedAtOnce)
{
    Register({dash});
    SetServerTime(5000);
    auto cloud = New<FeatureManagerPersistableState>();
    auto typeData = New<FeatureTypeData>(New<BestState>());
    // The same id twice with different activation stamps, in a type that allows one instance.
    for (const int activatedAt : {4000, 4500})
    {
        auto feature = Feature("a", "level-dash", 3000, 9000);
        typeData->activatedFeatureInstanceDatas->push_back(New<ActivatedFeatureInstanceData>(
            New<CountState>(), New<FeatureInstanceActivationData>(feature, activatedAt)));
    }
    cloud->featureTypeDatas["level-dash"] = typeData;
    cloud->serverTimestamp = 5000;

    // Reads State() again at each call and returns a copy of the list, since the switch of user
    // and the restart both replace the state that a kept reference would point into.
    const auto stored = [&] { return *State()->featureTypeDatas.at("level-dash")->activatedFeatureInstanceDatas; };
    SwitchUser(*cloud);
    // Checked before anything else runs, so the repair has to be part of the switch and not of a
    // later fade or start.
    ASSERT_EQ(stored().size(), 1u);
    EXPECT_EQ(stored()[0]->Id(), "a");
    EXPECT_THAT(EventNames(), Contains("clientError"));
    EXPECT_NO_THROW(FadeToBlack());

    // The repaired part is what was saved, so the next start reads one instance before any handler is back.
    Restart();
    EXPECT_EQ(stored().size(), 1u);
}

TEST_F(FeatureStateTest, ACloudCopyMergesThroughTheUserSettingsAndAFailedMergeLosesNothing)
{
    // This handler allows several instances, so the count alone is no fault and the pairing by id
    // decides.
    const auto offers = New<TestHandler>("special-offer", true);
    Register({offers});
    SetServerTime(1000);
    const auto feature = Feature("offer", "special-offer", 500, 1100);
    Receive({feature});
    const auto local = manager->ActivateFeature(offers, feature);
    Cast<CountState>(local->GetCustomInstanceData())->count = 2;

    // The same instance, activated later on the other device: 300 s left there against 100 s here.
    const auto cloudCopy = [&](int copies) {
        auto cloud = New<FeatureManagerPersistableState>();
        auto typeData = New<FeatureTypeData>(New<BestState>());
        for (int i = 0; i < copies; ++i)
        {
            auto count = New<CountState>();
            count->count = 5;
            auto longer = Feature("offer", "special-offer", 500, 1300);
            typeData->activatedFeatureInstanceDatas->push_back(
                New<ActivatedFeatureInstanceData>(count, New<FeatureInstanceActivationData>(longer, 1200)));
        }
        cloud->featureTypeDatas["special-offer"] = typeData;
        cloud->serverTimestamp = 1000;
        return cloud;
    };

    // Two cloud copies of one id cannot be paired: the error reaches the caller, and this device keeps its instance.
    EXPECT_THROW(Merge(*cloudCopy(2)), std::exception);
    ASSERT_EQ(manager->GetActivatedFeatures(offers).size(), 1u);
    // The same object as before, so the failed merge neither replaced the instance nor left a
    // half-merged list.
    EXPECT_EQ(manager->GetActivatedFeatures(offers)[0], local);

    Merge(*cloudCopy(1));
    const auto merged = manager->GetActivatedFeatures(offers);
    ASSERT_EQ(merged.size(), 1u);
    // The copy with more time left wins as a whole: the stamp 1200 and the count of 5 both come
    // from the cloud, and the local count of 2 is not added.
    EXPECT_EQ(merged[0]->featureInstanceActivationData->activationServerTimeStamp, 1200);
    EXPECT_EQ(Cast<CountState>(merged[0]->GetCustomInstanceData())->count, 5);
}

} // namespace
} // namespace fizzmere::liveops
