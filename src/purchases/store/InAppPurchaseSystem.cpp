/*
 * Wires the in-app store together and hands its public interfaces to the boot system. The objects
 * share state by being given the same instances: one catalogue of products, one record of active
 * purchases, one session id and one completion notifier. Configuration fills the catalogue first,
 * then the platform side is built over it, then the purchaser and updaters that use the platform's
 * request factory, and last the store that joins them. Before publishing, a first request for
 * store details is started on the fiber pool, so the interfaces can be in use while it is still
 * running.
 */
#include "purchases/store/InAppPurchaseSystem.h"

#include "analytics/client/IAnalytics.h"
#include "analytics/external/ExternalAnalytics.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/SystemBuilder.h"
#include "foundation/fibers/FiberCtrl.h"
#include "player_state/settings/IUserSettings.h"
#include "purchases/store/AnalyticsReporter.h"
#include "purchases/store/DeferredPurchases.h"
#include "purchases/store/IAPLogger.h"
#include "purchases/store/PayingUser.h"
#include "purchases/store/PlatformSpecificsFactory.h"
#include "purchases/store/ProductUpdater.h"
#include "purchases/store/Products.h"
#include "purchases/store/ProgressView.h"
#include "purchases/store/PurchaseFlow.h"
#include "purchases/store/Purchaser.h"
#include "purchases/store/Store.h"
#include "purchases/store/Timeout.h"
#include "runtime/configuration/ConfigurationRepository.h"
#include "runtime/prefs/LocalStorage.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/system_info/SystemInfo.h"
#include "runtime/tools/VelmoraDateTime.h"

namespace fizzmere::purchases::iap {

using foundation::IApplicationLifeCycleEvents;

foundation::SystemBuilder InAppPurchaseSystemBuilder()
{
    return [](Ref<runtime::IConfigurationManager> configurationManager, Ref<player_state::IUserSettings> userSettings,
              Ref<analytics::IAnalytics> analytics, Ref<IProgressViewControllerFactory> progressViewControllerFactory,
              Ref<IApplicationLifeCycleEvents> lifeCycleEvents, Ref<analytics::IExternalAnalytics> externalAnalytics,
              Ref<runtime::ISystemInfo> systemInfo) {
        // One instance goes to the scheduler, the deferred notifier and the store. With separate
        // ones, a purchase recorded by one of them would be unknown to the others.
        const auto activePurchases = New<ActivePurchases>(New<runtime::LocalStorageJSONObject<CurrentActivePurchases>>(
            New<runtime::PlayerPrefsSignedString>("VelmoraModules.InAppPurchase.Data", "CurrentActivePurchases")));
        const auto logger = New<IAPLogger>();

        const auto products = New<Products>();
        // This has to come before the first store request below, because ProductUpdater asks for
        // the configured ids. Without a configuration the catalogue stays empty until
        // ConfigProductUpdater is told of an update.
        if (const auto config = configurationManager->GetConfig<IAPConfig>())
            products->UpdateFromConfig(*config);

        const auto user = New<User>(userSettings);
        const auto purchaseCompletedNotifier = New<ActivePurchaseCompletedNotifier>();
        // Shared by the platform's event listener and the store, so both work with the same
        // session id.
        const auto activeSessionId = New<ActiveSessionId>();

        const Ref<IPlatformSpecifics> specifics =
            PlatformSpecificsFactory::CreateSpecifics(logger, products, activeSessionId, activePurchases);
        const auto reporter = New<AnalyticsReporter>(specifics->AnalyticsId(), analytics, products, externalAnalytics,
                                                     systemInfo, CurrencyCodeAndPrice{});
        const auto purchaser = New<Purchaser>(specifics->StoreRequestFactory(), reporter, userSettings);
        // This timeout is not shared with ConfigProductUpdater below: a caller's wait for products
        // and the pause between retries can overlap, and each needs its own countdown.
        const auto productUpdater = New<ProductUpdater>(specifics->StoreRequestFactory(), products,
                                                        New<Timeout>(New<runtime::VelmoraDateTime>()), logger);

        const auto scheduler =
            New<DeferredPurchaseScheduler>(purchaser, specifics->StoreEventListener(), reporter, lifeCycleEvents,
                                           purchaseCompletedNotifier, activePurchases, productUpdater);
        const auto deferredPurchaseNotifier =
            New<DeferredPurchaseNotifier>(scheduler, lifeCycleEvents, activePurchases, reporter, user);

        const auto store = New<Store>(specifics->StoreInitializer(), purchaser, productUpdater, user, reporter,
                                      activePurchases, purchaseCompletedNotifier, activeSessionId);
        const auto purchaseFlowFactory = New<PurchaseFlowFactory>(store, progressViewControllerFactory);
        // Created after the configuration was read above, since its constructor subscribes to
        // later updates and does not load the current one.
        const auto configProductUpdater = New<ConfigProductUpdater>(configurationManager, store, products,
                                                                    New<Timeout>(New<runtime::VelmoraDateTime>()));

        // Nothing reads this result. If the first request brings no products, later ones can still
        // do so: after a configuration update, or when EnsureStoreProductsIsReceived finds none
        // ready.
        FiberCtrl::Pool().Run(store->UpdateStoreProducts(New<EnumeratorResult<Result>>()));

        // The scheduler lives by its place among the completion observers, and the updater by its subscription.
        return foundation::Publish<IStore, IDeferredPurchaseNotifier, IProducts, IPurchaseFlowFactory, IUser>(
                   store, deferredPurchaseNotifier, products, purchaseFlowFactory, user)
            .Keep(configProductUpdater);
    };
}

} // namespace fizzmere::purchases::iap
