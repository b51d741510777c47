/*
 * Checks the base class that decides when a feature starts and ends and reports both as events. A
 * trial subclass answers the base's questions and records what it is handed, while a real feature
 * manager holds the instances. Tests give the manager a server time and a list of available
 * features, ask the Should methods, and then call the matching activate or deactivate method. The
 * questions change nothing by themselves. The fixture collects the instances from both events to
 * compare them with the manager's.
 */
#include "liveops/feature_access/FeatureActivationBase.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "engine/time/Time.h"
#include "liveops/features/FeatureManager.h"
#include "tests/support/BootedGameTest.h"

namespace fizzmere::liveops {
namespace {

using testing::ElementsAre;

/// A single-instance feature that changes nothing in the game.
class TrialHandler : public FeatureTypeHandler<FeatureInstanceCustomData, FeatureMetaData, FeatureTypeCustomData>
{
public:
    // The second argument lets several instances run at a time, which one test needs to reach the
    // manager's single-instance check.
    explicit TrialHandler(std::string type = "trial", bool several = false) : type(std::move(type)), several(several) {}

    void FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>&) override {}
    void FadeToBlack() override {}
    std::string FeatureType() const override { return type; }
    bool AllowMultipleFeatureInstances() const override { return several; }
    int MetaDataVersion() const override { return 0; }
    // With the version fixed at 0 there is nothing to convert, so the table is handed back as it
    // came.
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int, int) override { return metaData; }
    Ref<FeatureInstanceCustomData> NewFeatureInstanceCustomData(const Ref<FeatureData>&) override
    {
        return New<FeatureInstanceCustomData>();
    }
    Ref<FeatureTypeCustomData> NewFeatureTypeCustomData() override { return New<FeatureTypeCustomData>(); }
    void MergeFeatureInstanceStates(const Ref<FeatureInstanceCustomData>&, const Ref<FeatureInstanceCustomData>&,
                                    const Ref<FeatureInstanceCustomData>&) override
    {}
    void MergeFeatureTypeState(const Ref<FeatureTypeCustomData>&, const Ref<FeatureTypeCustomData>&,
                               const Ref<FeatureTypeCustomData>&) override
    {}

private:
    std::string type;
    bool several;
};

/// Notes what the base hands it, and starts local instances of ten minutes.
class TrialActivation : public FeatureActivationBase<FeatureMetaData>
{
public:
    TrialActivation(Ref<IFeatureManager> manager, Ref<IFeatureTypeHandler> handler)
        : FeatureActivationBase(std::move(manager), std::move(handler))
    {}

    bool FeatureEnabled() override { return enabled; }

    bool enabled = true;
    // Can hold a null entry, because the base passes on a refused activation as well.
    std::vector<IFeatureManager::ActivatedInstance> setUp;

protected:
    int LocalFeatureDuration() override { return 600; }
    bool ShouldActivateFeatureInternal(const FeatureMetaData&) override { return true; }
    // Level index 2 is still too low and 3 is the first that passes; the tests use 2 and 5.
    bool ShouldActivateLocalFeatureInternal(int unlockedLevelIndex) override { return unlockedLevelIndex > 2; }
    void SetupFeatureInstance(const IFeatureManager::ActivatedInstance& instance) override
    {
        setUp.push_back(instance);
    }
};

Ref<FeatureData> Scheduled(std::string id, std::string type = "trial")
{
    auto feature = New<FeatureData>();
    feature->id = std::move(id);
    feature->type = std::move(type);
    // Lies before the server time of 1000 that the tests set, so the feature has already begun
    // when it is received.
    feature->startUnixTime = 900;
    feature->maxDuration = 3600;
    return feature;
}

class FeatureActivation : public BootedGameTest
{
protected:
    // The registry is global, so the handler's type is entered before any test body runs.
    FeatureActivation() { TypeRegistry::Global().Module("Test").Add<TrialHandler>("TrialHandler"); }

    void SetUp() override
    {
        BootGame();
        manager = FeatureManager::Instance();
        // The handler is registered before the activation is built on it, and the events are
        // subscribed before a test can start anything.
        manager->RegisterFeatureHandler(handler);
        activation = New<TrialActivation>(manager, handler);
        activation->FeatureActivated.Subscribe([this](const auto& instance) { activated.push_back(instance); });
        activation->FeatureDeactivated.Subscribe([this](const auto& instance) { deactivated.push_back(instance); });
    }

    // Passes the complete list of available features: receiving "a" after "a" and "b" leaves "a"
    // as the sole candidate.
    void Receive(std::vector<Ref<FeatureData>> available)
    {
        SynchronizationData data;
        data.cloudAvailableFeatures = std::move(available);
        manager->OnReceiveFeaturesFromServer(data);
    }

    Ref<TrialHandler> handler = New<TrialHandler>();
    Ref<FeatureManager> manager;
    Ref<TrialActivation> activation;
    std::vector<IFeatureManager::ActivatedInstance> activated;
    std::vector<IFeatureManager::ActivatedInstance> deactivated;
};

TEST_F(FeatureActivation, WithoutAnInstanceThereIsNothingToReportOrEnd)
{
    EXPECT_EQ(activation->FeatureID(), "");
    // -1 stands for no instance, which keeps it apart from an instance with zero seconds left.
    EXPECT_EQ(activation->GetSecondsLeft(), -1);
    EXPECT_FALSE(activation->GetFeatureInstanceData<FeatureInstanceCustomData>());
    EXPECT_FALSE(activation->ShouldDeactivateFeature());
    EXPECT_FALSE(activation->ShouldActivateFeature()) << "no server time yet";

    // Ending without an instance raises no event, whereas starting without one still runs the
    // setup and raises FeatureActivated, both with null. Subscribers therefore have to expect a
    // null instance.
    activation->DeactivateFeature();
    activation->ActivateFeature();
    EXPECT_THAT(activation->setUp, ElementsAre(nullptr)) << "a refused activation is passed on";
    EXPECT_THAT(activated, ElementsAre(nullptr));
    EXPECT_TRUE(deactivated.empty());
}

TEST_F(FeatureActivation, AScheduledFeatureStartsOnceAndEndsWhenItsTimeIsUp)
{
    manager->ServerTimeUpdated(1000);
    Receive({Scheduled("a"), Scheduled("b")});
    EXPECT_FALSE(activation->ShouldActivateFeature()) << "two at once are none";
    Receive({Scheduled("a")});
    // The feature is startable at this point, as the check after switching back shows, so the
    // refusal comes from the subclass's switch alone.
    activation->enabled = false;
    EXPECT_FALSE(activation->ShouldActivateFeature());
    activation->enabled = true;
    ASSERT_TRUE(activation->ShouldActivateFeature());

    activation->ActivateFeature();
    ASSERT_EQ(activated.size(), 1);
    EXPECT_EQ(activated[0], activation->setUp.at(0));
    EXPECT_EQ(activation->FeatureID(), "a");
    EXPECT_EQ(activation->GetFeatureInstanceData<FeatureInstanceCustomData>(), activated[0]->GetCustomInstanceData());
    // The duration counts from the activation. Counted from the start time it would be 900 + 3600
    // - 1000 = 3500 seconds.
    EXPECT_EQ(activation->GetSecondsLeft(), 3600);
    // A running instance blocks a second start, both of a scheduled feature and of a local one,
    // although level 5 would be high enough.
    EXPECT_FALSE(activation->ShouldActivateFeature());
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(5));
    EXPECT_FALSE(activation->ShouldDeactivateFeature());

    Time::Skip(3600);
    // Running out of time does not end the instance by itself: the ID is cleared and the event
    // raised once DeactivateFeature is called.
    ASSERT_TRUE(activation->ShouldDeactivateFeature());
    activation->DeactivateFeature();
    EXPECT_THAT(deactivated, ElementsAre(activated[0]));
    EXPECT_EQ(activation->FeatureID(), "");
}

TEST_F(FeatureActivation, ADisabledFeatureDoesNotAskTheManager)
{
    const auto several = New<TrialHandler>("several", true);
    manager->RegisterFeatureHandler(several);
    const auto disabled = New<TrialActivation>(manager, several);
    disabled->enabled = false;
    manager->ServerTimeUpdated(1000);
    // No exception here means that the manager was not asked, since the same call throws below
    // once the feature is enabled.
    EXPECT_FALSE(disabled->ShouldActivateFeature());
    EXPECT_FALSE(disabled->ShouldActivateLocalFeature(5));

    disabled->enabled = true;
    EXPECT_THROW(disabled->ShouldActivateFeature(), Error) << "the manager's single-instance check";
}

TEST_F(FeatureActivation, TheDeviceStartsItsOwnWhenTheSubclassAgrees)
{
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(5)) << "no server time yet";
    manager->ServerTimeUpdated(1000);
    // The server time is known now, so this refusal comes from the subclass's level limit, and the
    // next one from its switch.
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(2));
    activation->enabled = false;
    EXPECT_FALSE(activation->ShouldActivateLocalFeature(5));
    activation->enabled = true;
    ASSERT_TRUE(activation->ShouldActivateLocalFeature(5));

    activation->ActivateLocalFeature();
    ASSERT_EQ(activated.size(), 1);
    EXPECT_TRUE(LocalFeature::IsLocalFeature(activation->FeatureID()));
    // A local instance has no schedule to take its length from; the 600 seconds are the subclass's
    // LocalFeatureDuration.
    EXPECT_EQ(activation->GetSecondsLeft(), 600);
}

TEST_F(FeatureActivation, OnlyTheEndsOfItsOwnTypeAreReported)
{
    manager->ServerTimeUpdated(1000);
    const auto other = New<TrialHandler>("other");
    manager->RegisterFeatureHandler(other);
    // One feature of each type, so the rule that two available at once count as none does not
    // apply.
    Receive({Scheduled("a"), Scheduled("b", "other")});
    activation->ActivateFeature();
    // Started through the manager, because the activation under test belongs to the other handler.
    ASSERT_TRUE(manager->ActivateFeature(other));

    manager->DeactivateFeature(other);
    EXPECT_TRUE(deactivated.empty());
    // The end is reported even though the manager was called directly and not through the
    // activation.
    manager->DeactivateFeature(handler);
    EXPECT_THAT(deactivated, ElementsAre(activated.at(0)));
}

} // namespace
} // namespace fizzmere::liveops
