/*
 * Builds the A/B test of the shop's bundles and logs clicks on its more-offers button under that
 * test.
 */
#include "liveops/ab_tests/StoreBundlesTest.h"

#include "analytics/client/IAnalytics.h"

namespace fizzmere::liveops::ab_tests {

StoreBundlesListener::StoreBundlesListener(Ref<IAbTestModel> abTestModel, Ref<IAbTestDefinition> definition)
    : AbTestListener(std::move(abTestModel), std::move(definition))
{
    RegisterWithModel();
}

void StoreBundlesAnalytics::LogMoreOffersButtonClicked()
{
    // Looked up anew at each click, so the event carries the test as it stands then.
    if (const std::optional<AbTest> test = abTestModel->GetTestForResponder(*listener))
        analytics->LogEvent(MoreOffersButtonClickedEvent{AnalyticsEventFactory::BaseOf(*test)});
}

Ref<StoreBundlesSystem> StoreBundlesSystemBuilder::Build(Ref<IAbTestModel> abTestModel,
                                                         Ref<analytics::IAnalytics> analytics)
{
    const auto definition = New<StoreBundlesDefinition>(New<MetaDataDefinitionGenerator>());
    // The system and its analytics share this listener, since the model looks the test up by it.
    const auto listener = New<StoreBundlesListener>(abTestModel, definition);
    return New<StoreBundlesSystem>(listener, New<StoreBundlesAnalytics>(analytics, abTestModel, listener));
}

} // namespace fizzmere::liveops::ab_tests
