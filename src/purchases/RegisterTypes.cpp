/*
 * Registers the purchases' types in a single pass, handing each group either to the game's own
 * module or to one of four named packages. Groups with more to describe bring a registration
 * function of their own; simple views and components are added directly.
 */
#include "purchases/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "purchases/core/AnalyticsReporter.h"
#include "purchases/core/GameEconomyConsoleCommands.h"
#include "purchases/core/GameItems.h"
#include "purchases/core/IAPPurchasing.h"
#include "purchases/core/Purchase.h"
#include "purchases/offers/AnalyticsReporter.h"
#include "purchases/offers/RewardLayouts.h"
#include "purchases/offers/SpecialOfferMapPopups.h"
#include "purchases/offers/SpecialOfferMetaData.h"
#include "purchases/offers/SpecialOfferSideButtons.h"
#include "purchases/offers/SpecialOfferView.h"
#include "purchases/shop/BuyShopItemView.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "purchases/shop/ShopSettings.h"
#include "purchases/shop/ShopViewItem.h"
#include "purchases/store/AnalyticsReporter.h"
#include "purchases/store/DeferredPurchases.h"
#include "purchases/store/InAppProduct.h"
#include "purchases/store/PayingUser.h"
#include "purchases/store/ProgressView.h"
#include "purchases/tickets/TicketPanel.h"
#include "purchases/tickets/TicketShopItem.h"
#include "purchases/vip/VIPMapButton.h"
#include "purchases/vip/VipBox.h"
#include "purchases/vip/VipManager.h"
#include "purchases/vip/VipProgramViews.h"

namespace fizzmere::purchases {

// The sequence follows the scan order, not the modules, so the same module is asked for again
// whenever its next types are due. A new type belongs at the place where scans should meet it,
// which need not be beside the others of its module.
void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    VipManager::RegisterTypes(registry.Game());
    registry.Game().Add<ShopItemIdentifier>("ShopItemIdentifier").Field("value", &ShopItemIdentifier::value);
    RegisterGameItemTypes(registry.Package("game-items"));
    RegisterPurchaseTypes(registry.Package("purchasing"));
    RegisterIAPPurchasingTypes(registry.Package("purchasing"));
    // The bare name means purchases::AnalyticsReporter here. The iap and offers namespaces each
    // have a class of the same name, which registers its own events further down.
    AnalyticsReporter::RegisterEvents(registry.Package("purchasing"));
    // The deferred purchase types come well ahead of the rest of their package, which follows
    // after the ticket types.
    iap::RegisterDeferredPurchaseTypes(registry.Package("in-app-purchase"));
    registry.Game().Add<GameEconomyConsoleCommands>();
    ShopSettings::RegisterTypes(registry.Game());
    ShopViewItem::RegisterTypes(registry.Game());
    registry.Game().Add<BuyShopItemView>();
    TicketPanel::RegisterTypes(registry.Game());
    registry.Game().Add<TicketShopItem>();
    iap::RegisterProductTypes(registry.Package("in-app-purchase"));
    iap::RegisterPayingUserTypes(registry.Package("in-app-purchase"));
    iap::AnalyticsReporter::RegisterEvents(registry.Package("in-app-purchase"));
    registry.Package("in-app-purchase").Add<iap::ProgressView>();
    // Offers are split: their data and events go to the package, while their views, layouts, side
    // buttons and map popups go to the game.
    offers::RegisterSpecialOfferDataTypes(registry.Package("special-offers"));
    offers::AnalyticsReporter::RegisterEvents(registry.Package("special-offers"));
    offers::RegisterSpecialOfferViewTypes(registry.Game());
    offers::RegisterRewardLayoutTypes(registry.Game());
    offers::RegisterSpecialOfferSideButtonTypes(registry.Game());
    offers::RegisterSpecialOfferMapPopupTypes(registry.Game());
    registry.Game().Add<VipBox>();
    registry.Game().Add<VipProgramUnlockedView>();
    registry.Game().Add<VipProgramNotSubscriberView>();
    registry.Game().Add<VipProgramSubscriberView>();
    registry.Game().Add<VIPMapButton>();
}

} // namespace fizzmere::purchases
