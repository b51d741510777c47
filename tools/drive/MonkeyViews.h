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

/// Views that the game ships but that no control of this game opens, so that no player meets them: the developer
/// menu; the ticket, no-ads pack and friends' lives panels that nothing shows; the classic shop, as the shop opens its
/// list; the three continue offers that the game screen never shows, as it offers its own out-of-moves view; the
/// locked booster's note, as the level start greys out a booster still to be unlocked and never locks one; the bonus
/// drop's first explanation, the no-internet and tutorial messages, the treasure hunt's note that it is over and the
/// support's question whether to dismiss a backup, which nothing shows; the tournament's notice that it is completed
/// and its view that sends a score left unsent, which no flow shows; the special offer's own reward view, as a bought
/// offer hands over its contents in the game's reward view; the invitation to play with friends, which only the
/// highscores' invitation opens for a player who is not signed in, and the highscores never fill in one for such a
/// player (a main level's panel fetches nothing for them, and a tournament's adds it beside a signed-in player's
/// scores alone); the support's note on a refused permission to the
/// pictures, as this phone's picker needs none; the development ad networks' own views (only with the setting
/// DEVELOPMENT_ADS, off in every build) and the gift of the phone maker's games club (only in its own build, which
/// packs the club's marker file).
inline constexpr std::array<std::string_view, 23> viewsNoControlOpens{"DeveloperView",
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
                                                                      "PlayWithFriendsView",
                                                                      "RejectedPermissionRequestView",
                                                                      "EditorInterstitialView",
                                                                      "EditorRewardedVideoView",
                                                                      "XperiaGiftView"};

/// Every template that the game ships whose root is a view, by the name of its file.
std::map<std::string, Ref<SceneObject>> ShippedViews();

/// The game's views, but for those that no control opens.
std::set<std::string> TheGamesViews(const std::map<std::string, Ref<SceneObject>>& shipped);

} // namespace fizzmere::drive::MonkeyViews
