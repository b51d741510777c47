/*
 * Exercises the feature manager together with its handlers: registration, meta data upgrades, the
 * dummy handler, the meta data cache and typed access to stored data. Most tests register
 * handlers, set a server time, receive features and activate them, then inspect the manager's
 * state, the cache and the recorded analytics. Restart stands for a new run on the same storage,
 * so what has to outlast it must have been saved. Handlers are registered again after it, and that
 * is when stored meta data is brought up to their version.
 */
#include "core/Error.h"
#include "liveops/features/FeatureDataAccess.h"
#include "player_state/settings/UserSettingsManager.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "tests/liveops/features/TestFeatureHandler.h"
#include "tests/support/FeatureManagerFixture.h"

namespace fizzmere::liveops {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing_handlers::BestState;
using testing_handlers::CountState;
using testing_handlers::TestHandler;
using testing_handlers::TestMetaData;

class FeatureHandlersTest : public FeatureManagerFixture
{
protected:
    std::vector<std::string> Types() const
    {
        std::vector<std::string> types;
        for (const auto& handler : manager->GetAllFeatureHandlers())
            types.push_back(handler->FeatureType());
        return types;
    }

    Ref<TestHandler> dash = New<TestHandler>("level-dash");
    // The second argument allows several instances, the third is the handler's meta data version.
    Ref<TestHandler> rush = New<TestHandler>("level-rush", false, 3);
};

TEST_F(FeatureHandlersTest, TheDummyComesFirstAndEachHandlerOnce)
{
    manager->RegisterFeatureHandler(dash);
    manager->RegisterFeatureHandler(dash);
    const auto twin = New<TestHandler>("level-rush");
    Register({rush, twin});
    // The dummy arrives with Register, so a handler registered directly beforehand stands in front
    // of it. Repeating the same object adds nothing, but a second object of the same type is kept.
    EXPECT_THAT(Types(), ElementsAre("level-dash", "dummy", "level-rush", "level-rush"));
    // State is held per type, not per handler: the two "level-rush" handlers share one entry
    // beside "level-dash" and "dummy".
    EXPECT_EQ(State()->featureTypeDatas.size(), 3u);
    EXPECT_THROW(Register({New<TestHandler>("hot-streak")}), Error);
    EXPECT_EQ(Types().size(), 4u);
    EXPECT_THROW(manager->RegisterFeatureHandler(nullptr), Error);
}

TEST_F(FeatureHandlersTest, AFailingFactoryYieldsNoCustomData)
{
    dash->failFactories = true;
    // The invoker turns the failure into an empty result; registration cannot do without the
    // type's data and throws instead.
    EXPECT_FALSE(FeatureHandlerInvokers::NewFeatureTypeCustomData(dash));
    EXPECT_THROW(manager->RegisterFeatureHandler(dash), Error);
    // Asked for the base class, the lookup answers with the handler's own meta data class.
    EXPECT_EQ(&FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(dash, TypeOf<FeatureMetaData>()),
              &TypeOf<TestMetaData>());
    // The error names the handler, not only the feature type that several handlers may share.
    EXPECT_THAT(
        [&] {
            FeatureHandlerInvokers::GetTypeOfFeatureHandlerGeneric(dash, TypeOf<testing_handlers::OtherMetaData>());
        },
        testing::ThrowsMessage<Error>(testing::HasSubstr("TestHandler does not implement type Tests.OtherMetaData")));
}

TEST_F(FeatureHandlersTest, OldMetaDataIsUpgradedStepByStepAtRegistration)
{
    // Three instances stored at version 1: one upgrades, one cannot go past 2, and one fails.
    SetServerTime(2000);
    Receive({Feature("ok", "level-rush", 1000, 9000, 0, 0, JsonMap::Of({{"v", 1}}), 1),
             Feature("stuck", "level-rush", 1000, 9000, 0, 0, JsonMap::Of({{"v", 1}}), 1),
             Feature("broken", "level-rush", 1000, 9000, 0, 0, JsonMap::Of({{"v", 1}}), 1)});
    // Has the same version as the stored tables, so activating puts all three into storage
    // unconverted.
    auto older = New<TestHandler>("level-rush", true, 1);
    Register({older});
    for (const auto& feature : manager->GetAvailableFeatures(older))
        manager->ActivateFeature(older, feature);
    ASSERT_EQ(manager->GetActivatedFeatures(older).size(), 3u);

    Restart();
    auto newer = New<TestHandler>("level-rush", true, 3);
    // Called once per version step with the version it starts from. Returning null stops at that
    // version, and an exception marks the upgrade as failed.
    newer->upgrade = [](const Ref<JsonMap>& metaData, int from) -> Ref<JsonMap> {
        if (metaData->GetString("id") == "broken")
            throw std::runtime_error("unknown layout");
        if (metaData->GetString("id") == "stuck" && from == 2)
            return nullptr;
        auto upgraded = metaData->ShallowCopy();
        upgraded->Set("v", from + 1);
        return upgraded;
    };
    // The callback sees a table but not the instance it belongs to, so the ID is written into each
    // table. This has to happen before Register, which runs the upgrades.
    for (const char* id : {"ok", "stuck", "broken"})
        cache->Get(id)->metaData->Set("id", id);
    Register({newer});

    const auto stored = runtime::SignedRecord<PersistedFeaturesMetaData>("FeatureManager", "FeatureMetaData")->Load();
    EXPECT_EQ(stored.featuresMetaData.at("ok").metaDataVersion, 3);
    EXPECT_EQ(stored.featuresMetaData.at("ok").metaData->GetInt("v"), 3);
    // Version 2 is kept although the handler wants 3: the step that worked is stored, the one that
    // returned null is not.
    EXPECT_EQ(stored.featuresMetaData.at("stuck").metaDataVersion, 2);
    // "ok" takes both steps, "stuck" has its second one tried and refused, and "broken" throws in
    // its first.
    EXPECT_THAT(newer->upgrades, ElementsAre("1>2", "2>3", "1>2", "2>3", "1>2"));
    // An instance that did not reach version 3 cannot go on running, so two of the three are
    // deactivated.
    ASSERT_EQ(manager->GetActivatedFeatures(newer).size(), 1u);
    EXPECT_EQ(manager->GetActivatedFeatures(newer)[0]->Id(), "ok");
    EXPECT_THAT(State()->deactivatedFeatures, ElementsAre("broken", "stuck"));
    EXPECT_EQ(recording->Last("clientError").Get("errorName").ToString(), "FailedUpgradingMetaData");
}

TEST_F(FeatureHandlersTest, TheDummyRunsEachAvailableDummyUntilTheBackendDropsIt)
{
    Register({});
    SetServerTime(2000);
    Receive({Feature("daily", "dummy", 1000, 90000)});
    // With no other handler registered, the dummy is the first in the list.
    const auto dummy = manager->GetAllFeatureHandlers()[0];
    // No test code activated the feature: receiving it was enough for the dummy to start it.
    EXPECT_THAT(manager->GetActivatedFeatures(dummy), testing::SizeIs(1));
    EXPECT_THAT(EventNames(), Contains("featureStarted"));

    Receive({});
    // Dropping out of the received list ends the instance although its end time of 90000 is far
    // off.
    EXPECT_THAT(manager->GetActivatedFeatures(dummy), IsEmpty());
    EXPECT_THAT(State()->deactivatedFeatures, ElementsAre("daily"));
    EXPECT_THAT(EventNames(), Contains("featureRemovedFromDashboard"));
}

TEST_F(FeatureHandlersTest, TheCacheKeepsWhatActivatedOrAvailableInstancesNeed)
{
    Register({dash});
    SetServerTime(2000);
    // "running" is in the first list, the available one, and gets cached; "later" is in the second
    // and does not.
    Receive({Feature("running", "level-dash", 1000, 9000, 0, 0, JsonMap::Of({{"a", 1}}))},
            {Feature("later", "level-dash", 1000, 9000)});
    manager->ActivateFeature(dash);
    EXPECT_TRUE(cache->Exists("running"));
    EXPECT_FALSE(cache->Exists("later"));

    Receive({Feature("other", "level-dash", 1000, 9000)});
    Receive({});
    // "other" was neither activated nor still available after the empty list, so its entry went.
    // "running" keeps its own because it is activated, even though the backend no longer sends it.
    EXPECT_THAT(cache->GetAllIds(), ElementsAre("running"));
    EXPECT_EQ(cache->Get("running")->metaData->GetInt("a"), 1);
}

TEST_F(FeatureHandlersTest, ALocalInstanceWithoutMetaDataGetsItsOwnAtTheNextBoot)
{
    Register({rush});
    SetServerTime(2000);
    ASSERT_TRUE(manager->ActivateLocalFeature(rush, 600));
    // The instance started at server time 2000, hence the ID. Removing its entry and saving leaves
    // an activated instance without meta data for the next boot.
    cache->Remove("local-2000");
    cache->Save();

    Restart();
    Register({New<TestHandler>("level-rush", false, 3)});
    // The check for the lost entry follows this event, so the handler has to be registered before
    // it is raised.
    userSettings->SettingsSynced.Raise();
    EXPECT_EQ(cache->Get("local-2000")->metaData->ToString(), R"({"isLocal":true})");
    // The rebuilt table carries the handler's current version, so it needs no upgrade.
    EXPECT_EQ(cache->Get("local-2000")->metaDataVersion, 3);
}

TEST_F(FeatureHandlersTest, MainMapTypesAreThoseOfMarkedHandlers)
{
    struct MainMapHandler : TestHandler
    {
        MainMapHandler() : TestHandler("hot-streak") {}
    };
    // The static makes the registration run once per process, as the type registry is global and
    // the test may be repeated.
    static const bool registered = [] {
        TypeRegistry::Global().Game().Add<MainMapHandler>("Tests.MainMapHandler").Attributes(MainMapFeatureAttribute{});
        return true;
    }();
    (void)registered;
    const auto streak = New<MainMapHandler>();
    Register({dash, streak});
    SetServerTime(2000);
    Receive({Feature("dash", "level-dash", 1000, 9000), Feature("streak", "hot-streak", 1000, 9000)});
    manager->ActivateFeature(dash);
    manager->ActivateFeature(streak);
    // Both features run, but only the class registered with the main map attribute counts.
    EXPECT_THAT(manager->GetAllMainMapActiveFeatureTypes(), ElementsAre("hot-streak"));
    EXPECT_EQ(manager->GetCommaSeperatedListOfActiveFeaturesIds(), "dash,streak");
    const FeatureManager::ActiveFeatureLists lists = manager->GetCommaSeperatedListsOfActiveFeatures();
    EXPECT_EQ(lists.ids, "dash,streak");
    // IDs and types come in the same order, so the entries of the two lists match by position.
    EXPECT_EQ(lists.types, manager->GetCommaSeperatedListOfActiveFeatureTypes());
    EXPECT_EQ(lists.types, "level-dash,hot-streak");
    EXPECT_EQ(FeatureManager::GetFeatureHandler<MainMapHandler>(), streak);
    // The other handler also derives from TestHandler, yet asking for the base class gives the
    // plain one.
    EXPECT_EQ(FeatureManager::GetFeatureHandler<TestHandler>(), dash);
}

// Typed access

TEST_F(FeatureHandlersTest, TypedAccessAnswersNoneWithoutAnInstanceOrARecord)
{
    // Before registration there is no state for the type, and both forms of access answer none
    // instead of throwing.
    EXPECT_FALSE(ExtensionMethods::GetFeatureTypeCustomData(*dash));
    EXPECT_FALSE(manager->GetFeatureTypeCustomData<BestState>(dash));
    Register({dash});
    EXPECT_FALSE(ExtensionMethods::GetFeatureInstanceCustomData(*dash));
    EXPECT_FALSE(ExtensionMethods::GetFeatureInstanceMetaData(*dash));
    // Registration creates the data of the type, while data of an instance needs an activated
    // feature.
    EXPECT_TRUE(ExtensionMethods::GetFeatureTypeCustomData(*dash));

    // A base object where the handler expects its own class: the strict form throws, the lenient one answers none.
    State()->featureTypeDatas.at("level-dash")->SetFeatureTypeCustomData(New<FeatureTypeCustomData>());
    EXPECT_THROW(ExtensionMethods::GetFeatureTypeCustomData(*dash), Error);
    EXPECT_FALSE(manager->GetFeatureTypeCustomData<BestState>(dash));
}

TEST_F(FeatureHandlersTest, MetaDataIsDecodedOncePerTableUntilTheGameReturns)
{
    Register({dash});
    SetServerTime(2000);
    const auto feature = Feature("dash", "level-dash", 1000, 9000, 0, 0, JsonMap::Of({{"maxLevel", 12}}));
    Receive({feature});
    const auto first = manager->GetFeatureInstanceMetaData<TestMetaData>(feature);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->maxLevel, 12);
    // Both ways of access return the very same object, so the table was decoded once and the
    // result shared.
    EXPECT_EQ(ExtensionMethods::GetMetaData(feature, *dash), first);
    // Asking for a class that the handler does not use is an error in the calling code, so it
    // throws, unlike bad values in the data.
    EXPECT_THROW(manager->GetFeatureInstanceMetaData<testing_handlers::OtherMetaData>(feature), Error);

    manager->ApplicationWillEnterForeground();
    const auto second = manager->GetFeatureInstanceMetaData<TestMetaData>(feature);
    // A new object with equal content: returning to the foreground drops the decoded copies, so a
    // pointer held from before is no longer the one handed out.
    EXPECT_NE(second, first);
    EXPECT_EQ(second->maxLevel, 12);
}

TEST_F(FeatureHandlersTest, MetaDataOfTheWrongKindReadsAsNoneAndIsReportedOnce)
{
    Register({dash});
    SetServerTime(2000);
    // A flag, a table and a number above 2147483647, the largest 32-bit integer, all fail to
    // decode as a level.
    for (const Any& value : {Any(true), Any(JsonMap::Of({})), Any(std::int64_t(3000000000))})
    {
        const auto feature = Feature("dash", "level-dash", 1000, 9000, 0, 0, JsonMap::Of({{"maxLevel", value}}));
        EXPECT_FALSE(manager->GetFeatureInstanceMetaData<TestMetaData>(feature));
    }
    // Three failed reads of the same feature ID leave one event, which keeps repeated reads from
    // flooding the analytics.
    EXPECT_EQ(std::ranges::count(EventNames(), "clientError"), 1);
    EXPECT_EQ(recording->Last("clientError").Get("errorName").ToString(), "InvalidFeatureMetaData");

    // Text that holds a number is accepted and converted, so "7" reads as 7.
    const auto text = Feature("text", "level-dash", 1000, 9000, 0, 0, JsonMap::Of({{"maxLevel", "7"}}));
    EXPECT_EQ(manager->GetFeatureInstanceMetaData<TestMetaData>(text)->maxLevel, 7);
}

TEST_F(FeatureHandlersTest, TheDummyMergesToTheDefaults)
{
    Register({});
    const auto dummy = manager->GetAllFeatureHandlers()[0];
    const auto merged = FeatureHandlerInvokers::NewFeatureInstanceCustomData(dummy, New<FeatureData>());
    auto current = New<FeatureInstanceCustomData>();
    // Differs from the default of 1, so the check after the merge would notice if the dummy took
    // over anything from the inputs.
    current->serializedVersion = 4;
    FeatureHandlerInvokers::MergeFeatureInstanceStates(dummy, merged, current, current);
    EXPECT_EQ(merged->serializedVersion, 1);

    // A merge of objects of the wrong class is swallowed.
    EXPECT_NO_THROW(FeatureHandlerInvokers::MergeFeatureInstanceStates(dash, merged, current, current));
}

} // namespace
} // namespace fizzmere::liveops
