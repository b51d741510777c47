#pragma once

#include "device/review/ReviewManagerBase.h"
#include "map/popups/MapPopupManager.h"

// When the game asks the player for a store rating, and the configuration that decides it.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::runtime {
class IConfigurationManager;
}

namespace fizzmere::meta {

/// "ReviewConfig". A negative AskForReviewEveryNthRun stops asking; Layout 0 shows the rating prompt's acceptance
/// layout, any other value its stars.
struct ReviewConfig
{
    int AskForReviewEveryNthRun = 0;
    int AskForReviewMinInterval = 0;
    int Layout = 0;
};

/// "LiveVersionConfig": the version code of the version in the store.
struct LiveVersionConfig
{
    int VersionNumber = 0;
};

/// The game's rating prompt: its thresholds come from "ReviewConfig", also when that changes.
class ReviewManager : public device::review::ReviewManagerBase
{
public:
    static constexpr std::string_view PREFS_GOT_REWARD = "ReviewManagerGotReward";

    ReviewManager(Ref<runtime::IConfigurationManager> configurationManager, Ref<user_support::IUser> user,
                  Ref<user_support::ICloudRequestFactory> cloudRequestFactory);

protected:
    Routine ShowAskForReviewView(ReviewAnswer answer) override;
    Routine ShowRewardForReviewView() override;
    Routine ShowAskForFeedbackView(FeedbackAnswer answer) override;
    Routine ShowThankYouView() override;

private:
    void OnConfigurationUpdated();

    Ref<runtime::IConfigurationManager> configurationManager;
};

/// Offers the store's newer version on the map.
class LiveVersionUpdateManager : public map::IMapPopup
{
public:
    /// Registers itself with the map's popups.
    LiveVersionUpdateManager();

    void TryShowPopup(int unlockedLevelIndex, map::PopupFlow& popupFlow) override;
    bool ShouldShowPopup() const;
    Routine ShowPopup();
    static void LaunchStore();
};

void RegisterReviewTypes(TypeModule& module);

} // namespace fizzmere::meta
