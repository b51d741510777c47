/*
 * Gives the feature tests a handler they can steer, with small state and metadata classes to go
 * with it. A test sets the handler's public fields to choose its answers or make it throw, lets
 * the code under test call it, and then reads what it recorded. Building a handler registers the
 * classes, so a test that uses them without one has to register them itself.
 */
#pragma once

#include "core/types/TypeRegistry.h"
#include "liveops/features/IFeatureTypeHandler.h"

#include <functional>

namespace fizzmere::liveops::testing_handlers {

struct CountState : FeatureInstanceCustomData
{
    int count = 0;
};

// Belongs to the feature type as a whole, while the count above belongs to one instance.
struct BestState : FeatureTypeCustomData
{
    int best = 0;
};

struct TestMetaData : FeatureMetaData
{
    int maxLevel = 0;
};

// Registered metadata of a class other than the one TestHandler is declared with, for cases where
// the two do not match.
struct OtherMetaData : FeatureMetaData
{};

/// Registers the classes once per process.
inline void RegisterTestClasses()
{
    // A local static is initialized once, even if several threads arrive together, so each further
    // handler skips the registration.
    static const bool registered = [] {
        TypeModule& module = TypeRegistry::Global().Game();
        module.Add<CountState>("Tests.CountState").Base<FeatureInstanceCustomData>().Json("n", &CountState::count);
        module.Add<BestState>("Tests.BestState").Base<FeatureTypeCustomData>().Json("b", &BestState::best);
        module.Add<TestMetaData>("Tests.TestMetaData")
            .Base<FeatureMetaData>()
            .Json("maxLevel", &TestMetaData::maxLevel);
        module.Add<OtherMetaData>("Tests.OtherMetaData").Base<FeatureMetaData>();
        return true;
    }();
    (void)registered;
}

/// A handler whose answers a test sets. Its merges keep the larger numbers.
class TestHandler : public FeatureTypeHandler<CountState, TestMetaData, BestState>, public IFeatureNotifications
{
public:
    // The parameters hide the fields of the same name, so the move empties the argument and not
    // the field.
    TestHandler(std::string type, bool multiple = false, int version = 0)
        : type(std::move(type)), multiple(multiple), version(version)
    {
        RegisterTestClasses();
    }

    void FeatureRemovedFromDashboard(const Ref<ActivatedFeatureInstanceData>& instance) override
    {
        // Throws before anything is noted, so a failed notice leaves no id in the list.
        if (failNotices)
            throw std::runtime_error("no dashboard");
        removedFromDashboard.push_back(instance->Id());
    }
    void FadeToBlack() override
    {
        if (failNotices)
            throw std::runtime_error("no fade");
        ++fades;
    }
    std::string FeatureType() const override { return type; }
    bool AllowMultipleFeatureInstances() const override { return multiple; }
    int MetaDataVersion() const override { return version; }
    Ref<JsonMap> UpgradeMetaData(const Ref<JsonMap>& metaData, int from, int to) override
    {
        // Noted as "1>2", and before the hook runs, so an upgrade that throws is still listed.
        upgrades.push_back(std::to_string(from) + ">" + std::to_string(to));
        // Without a hook the same map goes back unchanged, not a copy of it.
        return upgrade ? upgrade(metaData, from) : metaData;
    }

    Ref<CountState> NewFeatureInstanceCustomData(const Ref<FeatureData>&) override
    {
        // One switch fails both factories, for the instance's state and for the type's.
        if (failFactories)
            throw std::runtime_error("no state");
        return New<CountState>();
    }
    Ref<BestState> NewFeatureTypeCustomData() override
    {
        if (failFactories)
            throw std::runtime_error("no state");
        return New<BestState>();
    }
    void MergeFeatureInstanceStates(const Ref<CountState>& toMerge, const Ref<CountState>& current,
                                    const Ref<CountState>& cloud) override
    {
        // Writes the result into `toMerge` and leaves both sources alone. Counts of 7 and 3 give 7
        // whichever side holds the 7, so the outcome does not depend on the order.
        toMerge->count = std::max(current->count, cloud->count);
    }
    void MergeFeatureTypeState(const Ref<BestState>& toMerge, const Ref<BestState>& current,
                               const Ref<BestState>& cloud) override
    {
        toMerge->best = std::max(current->best, cloud->best);
    }

    std::optional<FeatureNotificationSettings> GetFeatureNotificationSettings() const override { return notifications; }
    std::string GetNotificationText(TimeSpan timeLeft, const Ref<ActivatedFeatureInstanceData>&) override
    {
        return "ends in " + std::to_string(timeLeft.Hours()) + "h";
    }

    // Public and read at each call, so a test can change an answer between two calls.
    std::string type;
    bool multiple;
    int version;
    bool failFactories = false;
    /// The dashboard removal and the fade to black throw.
    bool failNotices = false;
    // Gets the old version but not the target. Empty by default, which leaves the metadata as it
    // is.
    std::function<Ref<JsonMap>(const Ref<JsonMap>&, int from)> upgrade;
    std::optional<FeatureNotificationSettings> notifications;

    std::vector<std::string> removedFromDashboard;
    std::vector<std::string> upgrades;
    int fades = 0;
};

} // namespace fizzmere::liveops::testing_handlers
