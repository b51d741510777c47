/*
 * Adds the popups' types to the registry's game module, partly by listing them and partly through
 * functions and static RegisterTypes methods defined with other popup code. The calls run one
 * after another, and scans depend on that sequence, so the place of a new type matters and moving
 * a helper call moves its whole group.
 */
#include "popups/RegisterTypes.h"

#include "core/types/TypeRegistry.h"
#include "popups/RegisterMapPopupViews.h"
#include "popups/account/AccountViews.h"
#include "popups/developer/DeveloperView.h"
#include "popups/dialogs/RegisterDialogTypes.h"
#include "popups/dialogs/TutorialSpeechBubble.h"
#include "popups/highscores/HighscoreCell.h"
#include "popups/highscores/HighscorePanel.h"
#include "popups/level/RegisterLevelPopupTypes.h"
#include "popups/rewards/AddToInventoryView.h"
#include "popups/rewards/FZMHotStreakProgressView.h"
#include "popups/rewards/LevelDashRewardView.h"
#include "popups/rewards/PrizeClaimView.h"
#include "popups/rewards/ReviewRewardView.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/rewards/RewardItem.h"
#include "popups/rewards/RewardView.h"
#include "popups/rewards/StarTournamentRewardView.h"
#include "popups/rewards/StarTournamentStartView.h"
#include "popups/rewards/SurveyRewardView.h"
#include "popups/rewards/TicketEarnedView.h"
#include "popups/rewards/XperiaGiftView.h"
#include "popups/shop/NoAdsPackView.h"
#include "popups/shop/ShopView.h"
#include "popups/shop/TicketShopView.h"
#include "popups/widgets/AnimatedButton.h"
#include "popups/widgets/CoinsAnimator.h"
#include "popups/widgets/CommonCurves.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/LifeBar.h"
#include "popups/widgets/LivesOverlay.h"
#include "popups/widgets/RegisterWidgetTypes.h"
#include "popups/widgets/UISetup.h"

namespace fizzmere::popups {

void RegisterTypes(TypeRegistry& registry)
{
    // Scans report types in this order.
    TutorialSpeechBubble::RegisterTypes(registry.Game());
    RegisterLevelPopupTypes(registry.Game());
    // A reference, so what is added through it goes into the registry's own module and not into a
    // copy.
    TypeModule& module = registry.Game();
    module.Add<UISetup, AnimatedButton>();
    registry.Game().Add<CommonCurves>();
    registry.Game().Add<CoinsAnimator>();
    registry.Game().Add<CoinsButton>();
    registry.Game().Add<CurrencyOverlay>();
    registry.Game().Add<LifeBar>();
    registry.Game().Add<LifeButton>();
    registry.Game().Add<LivesOverlay>();
    registry.Game().Add<RewardItem>();
    registry.Game().Add<RewardGrid>();
    registry.Game().Add<RewardView>();
    registry.Game().Add<FZMHotStreakProgressView>();
    registry.Game().Add<GiveRewardsView>();
    module.Add<PrizeClaimView>();
    module.Add<LevelDashRewardView, StarTournamentRewardView, StarTournamentStartView, SurveyRewardView,
               TicketEarnedView, ReviewRewardView, XperiaGiftView>();
    module.Add<ShopViewBase, ShopView, ShopViewClassic, NoAdsPackView, TicketShopView>();
    // This view registers through a method of its own, so whatever it adds comes between the shop
    // views and the popup widgets.
    AddToInventoryView::RegisterTypes(registry.Game());
    RegisterPopupWidgetTypes(module);
    RegisterDialogTypes(module);
    module.Add<DeveloperView>();
    // Seven views are added at this point, from GetMoreLifeView to GateUnlockedView, so scans meet
    // them after DeveloperView and before HighscoreCell.
    RegisterMapPopupViews(module);
    module.Add<HighscoreCell, HighscorePanel>();
    // Each of these three has a static Describe that supplies its name, its base and its button
    // methods.
    module.Add<MyAccountView, DeleteAccountConfirmationView, DeleteAccountResultView>();
}

} // namespace fizzmere::popups
