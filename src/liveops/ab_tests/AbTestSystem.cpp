/*
 * Assembles the A/B test feature from the services that the builder's lambda takes as parameters,
 * and publishes the model as IAbTestModel. The model, its request factory, both metadata providers
 * and the response listener share one state handler, so they work on the same lists. Client tests
 * are refreshed through the synchronizer, while server tests are tied to the cloud's requests and
 * responses.
 */
#include "liveops/ab_tests/AbTestSystem.h"

#include "accounts/sync/CloudSynchronizer.h"
#include "analytics/client/IAnalytics.h"
#include "cloud/api/RequestFactory.h"
#include "cloud/request/CloudRequestResultHandler.h"
#include "cloud/request/TargetingParameters.h"
#include "foundation/boot/SystemBuilder.h"
#include "liveops/ab_tests/AbTestCloudSynchronizable.h"
#include "liveops/ab_tests/AbTestListenerRegistry.h"
#include "liveops/ab_tests/AbTestModel.h"
#include "liveops/ab_tests/AbTestRequestMetaDataProviders.h"
#include "liveops/ab_tests/AnalyticsReporter.h"
#include "liveops/ab_tests/ChangeUtility.h"
#include "liveops/ab_tests/CloudMetaDataListener.h"
#include "liveops/ab_tests/PersistableStateHandler.h"
#include "liveops/ab_tests/RequestFactory.h"
#include "player_state/settings/IUserSettings.h"
#include "runtime/prefs/LocalStorageJSONObject.h"

namespace fizzmere::liveops::ab_tests {

foundation::SystemBuilder AbTestSystemBuilder()
{
    return [](Ref<analytics::IAnalytics> analytics, Ref<cloud::ITargetingParametersHandler> targeting,
              Ref<cloud::ICloudResponseEvents> responseEvents,
              Ref<cloud::IRequestMetaDataDecoratorRegistry> metaDataRegistry,
              Ref<player_state::IUserSettingsGetterFactory> settings, Ref<cloud::IRequestFactory> requestFactory,
              Ref<accounts::ICloudSynchronizer> synchronizer) {
        // The state has two stores, a signed record found by its domain and key, and an object
        // from the user settings. Changing either constant would make the handler look for the
        // record elsewhere.
        const auto state = New<PersistableStateHandler>(
            runtime::SignedRecord<PersistableState>(Constants::PERSISTED_STATE_DOMAIN, Constants::PERSISTED_STATE_KEY),
            settings->GetUserSettings<ActiveTestsPersistableState>());
        const auto changeUtility = New<ChangeUtility>();
        const auto reporter = New<AnalyticsReporter>(analytics, New<AnalyticsEventFactory>());
        // Starts empty. Features must register their listeners through the model before the first
        // refresh, because the refresh removes active tests for which it finds no listener.
        const auto registry = New<AbTestListenerRegistry>();
        // The request factory gets the same registry as the model, so listeners registered later
        // through the model are visible to it too.
        const auto model = New<AbTestModel>(state, New<RequestFactory>(targeting, state, registry, requestFactory),
                                            changeUtility, reporter, registry);

        constexpr int priority = 0;
        synchronizer->RegisterCloudSynchronizable(New<AbTestCloudSynchronizable>(model), priority);

        const auto deserializer = New<CloudResponseAbServerTestDeserializer>();
        // Making the two providers is enough to connect them, since their constructors register
        // them; the state must exist by then.
        const auto serverTests = New<ActiveServerAbTestRequestMetaDataProvider>(state, *metaDataRegistry);
        const auto allTests = New<ActiveAnyAbTestRequestMetaDataProvider>(state, *metaDataRegistry);
        const auto listener = New<CloudMetaDataListener>(reporter, changeUtility, state, deserializer, *responseEvents);
        // The model does not refer to these three objects, so they are handed to Keep beside it.
        return foundation::Publish<IAbTestModel>(model).Keep(serverTests, allTests, listener);
    };
}

} // namespace fizzmere::liveops::ab_tests
