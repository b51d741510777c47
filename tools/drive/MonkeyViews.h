#pragma once

// The game's views as the restless player counts them: every one that the game ships, and those among them that no
// control of the game opens, which it leaves out of its count.

#include "core/object/Ref.h"

#include <array>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::drive::MonkeyViews {

/// Views that the game ships but that nothing in this game opens, so that no player meets them: the developer menu;
/// the ticket, no-ads pack and friends' lives panels, which nothing shows; the classic shop, as the shop opens its
/// list; the three continue offers that the game screen never shows, as it offers its own out-of-moves view; the locked
/// booster's note, which the level start shows for a locked booster button, and nothing locks one (it greys out a
/// booster still to be unlocked instead); the bonus drop's first explanation, the no-internet and tutorial messages and
/// the treasure hunt's note that it is over, which nothing shows; the support's question whether to dismiss a backup,
/// which its views can show but no flow of the support asks for; the tournament's notice that it is completed and its
/// view that sends a score left unsent, which no flow shows; the special offer's own reward view, which its factory can
/// make but nothing asks it for, as a bought offer hands over its contents in the game's reward view; and the support's
/// note on a refused permission to the pictures, which shows only when the picker has no permission and may not ask
/// for one, and this phone's picker needs none.
inline constexpr std::array<std::string_view, 19> viewsNoControlOpens{"DeveloperView",
                                                                      "TicketEarnedView",
                                                                      "NoAdsPackView",
                                                                      "GetMoreLivesView",
                                                                      "GetMoreLifeView",
                                                                      "ShopViewClassic",
                                                                      "PurchaseContinueView",
                                                                      "PurchaseSpecialContinueView",
                                                                      "SpecialOutOfMovesView",
                                                                      "BoosterLockedView",
                                                                      "BonusDropFirstTimeView",
                                                                      "NoInternetErrorView",
                                                                      "TutorialMessageView",
                                                                      "TreasureHuntEndedView",
                                                                      "BackupDismissConfirmationView",
                                                                      "TournamentCompletedView",
                                                                      "TournamentSubmitScoreView",
                                                                      "SpecialOfferRewardView",
                                                                      "RejectedPermissionRequestView"};

/// Every template that the game ships whose root is a view, by the name of its file.
std::map<std::string, Ref<SceneObject>> ShippedViews();

/// The game's views, but for those that no control opens.
std::set<std::string> TheGamesViews(const std::map<std::string, Ref<SceneObject>>& shipped);

} // namespace fizzmere::drive::MonkeyViews
