#pragma once

#include "liveops/ab_tests/AbTestDefinition.h"
#include "liveops/ab_tests/AbTestListener.h"
#include "liveops/ab_tests/AnalyticsReporter.h"

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::liveops::ab_tests {

/// Whether the shop offers bundles of items.
class StoreBundlesDefinition final : public AbTestDefinition<AbTestMetaData>
{
public:
    using AbTestDefinition::AbTestDefinition;

    std::string GetConversionDescription() const override { return "No Conversion"; }
    int GetVersion() const override { return 2; }
    std::string GetDisplayName() const override { return "StoreBundles"; }
};

/// Takes every test of its definition at once, and lets it go as soon as the backend ends it.
class StoreBundlesListener final : public AbTestListener<AbTestMetaData>
{
public:
    /// Registers itself with the model.
    StoreBundlesListener(Ref<IAbTestModel> abTestModel, Ref<IAbTestDefinition> definition);

    void TestReceived(const AbTest& test) override { Model()->ActivateTest(test); }
    void TestEnded(const AbTest& test) override { Model()->DeactivateTest(test); }

    /// In any group, the control group included.
    bool AreBundlesEnabled() const { return IsTestActive(); }
};

/// "moreOffersButtonClicked"
struct MoreOffersButtonClickedEvent : EventBase
{};

class StoreBundlesAnalytics : public Object
{
public:
    StoreBundlesAnalytics(Ref<analytics::IAnalytics> analytics, Ref<IAbTestModel> abTestModel,
                          Ref<StoreBundlesListener> listener)
        : analytics(std::move(analytics)), abTestModel(std::move(abTestModel)), listener(std::move(listener))
    {}

    /// For the active test; nothing without one.
    void LogMoreOffersButtonClicked();

private:
    Ref<analytics::IAnalytics> analytics;
    Ref<IAbTestModel> abTestModel;
    Ref<StoreBundlesListener> listener;
};

class StoreBundlesSystem : public Object
{
public:
    StoreBundlesSystem(Ref<StoreBundlesListener> listener, Ref<StoreBundlesAnalytics> analytics)
        : listener(std::move(listener)), analytics(std::move(analytics))
    {}

    const Ref<StoreBundlesListener> listener;
    const Ref<StoreBundlesAnalytics> analytics;
};

struct StoreBundlesSystemBuilder
{
    static Ref<StoreBundlesSystem> Build(Ref<IAbTestModel> abTestModel, Ref<analytics::IAnalytics> analytics);
};

} // namespace fizzmere::liveops::ab_tests
