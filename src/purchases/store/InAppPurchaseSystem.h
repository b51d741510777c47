#pragma once

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::purchases::iap {

/// The store: publishes IStore, IDeferredPurchaseNotifier, IProducts, IPurchaseFlowFactory and IUser.
foundation::SystemBuilder InAppPurchaseSystemBuilder();

} // namespace fizzmere::purchases::iap
