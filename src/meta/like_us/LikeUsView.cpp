/*
 * Shows the follow offer of one network at a time, and the map button that leads to it. Both ask
 * the shared manager for the current state whenever they load or are checked, and keep no progress
 * of their own. Without a manager the dialog shows no network button and the map button stays
 * hidden. A tap pays through the manager first, then starts the reward animation and closes the
 * dialog.
 */
#include "meta/like_us/LikeUsView.h"

#include "accounts/friends/SocialConfig.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/fibers/FiberCtrl.h"
#include "game/boot/RiroraVava.h"
#include "meta/like_us/LikeUsManager.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

using LikeUsType = LikeUsManager::LikeUsType;

void LikeUsView::Describe(TypeBuilder<LikeUsView>& type)
{
    type.Name("LikeUsView")
        .Base<UIView>()
        .Field("facebookButton", &LikeUsView::facebookButton)
        .Field("twitterButton", &LikeUsView::twitterButton)
        .Field("instagramButton", &LikeUsView::instagramButton)
        .Field("youTubeButton", &LikeUsView::youTubeButton)
        .Field("message", &LikeUsView::message)
        .Field("rewardGrid", &LikeUsView::rewardGrid)
        .Method("Like", &LikeUsView::Like)
        .Method("Dismiss", &LikeUsView::Dismiss);
}

void LikeUsView::ViewLoad(const ui::ViewParameters&)
{
    liked = false;
    // All four are hidden first, so that only the current network's button is showing at the end,
    // whatever an earlier load left active.
    for (const Weak<SceneObject>& button : {facebookButton, twitterButton, instagramButton, youTubeButton})
        if (button)
            button->SetActive(false);
    const auto manager = LikeUsManager::Instance();
    if (!manager)
        return;
    // The rows are picked by the enum's number, so they must stay in its order: Facebook 0,
    // Twitter 1, Instagram 2, YouTube 3. That is not the order in which the networks are offered.
    const struct
    {
        Weak<SceneObject> button;
        const char* text;
    } channels[] = {
        {facebookButton, "Like us on Facebook and get a free booster!"},
        {twitterButton, "Follow us on Twitter and get a free booster!"},
        {instagramButton, "Follow us on Instagram and get a free booster!"},
        {youTubeButton, "Follow us on YouTube and get a free booster!"},
    };
    const auto& current = channels[static_cast<int>(manager->CurrentLikeUsType())];
    if (message)
        message->SetText(L::Get(current.text));
    if (current.button)
        current.button->SetActive(true);
    if (rewardGrid)
    {
        rewardGrid->Reset();
        rewardGrid->Initialize(manager->CurrentSocialRewards().items, true);
    }
}

void LikeUsView::Like()
{
    const auto manager = LikeUsManager::Instance();
    // The manager is tested first, so a press without one does not use up the single try.
    if (!manager || std::exchange(liked, true))
        return;
    // From here on the manager's current network is the next one. The grid still holds the items
    // read at load, which are those just paid.
    manager->GiveRewardAndUpdateNextSocialNetwork();
    // Handed to the shared fiber pool and not waited for, since the view closes right below.
    if (rewardGrid)
        FiberCtrl::Pool().Run(rewardGrid->Animate(true, false));
    Close(static_cast<int>(CloseType::Liked));
}

void LikeUsSideButton::Describe(TypeBuilder<LikeUsSideButton>& type)
{
    type.Name("LikeUsSideButton").Base<map::SideMapButton>();
}

// The level limit is inclusive: with a required level of 20 the button shows from level 20 on.
// Without a configuration there is no limit to compare with, and it stays hidden.
bool LikeUsSideButton::VisibilityChecker(const Ref<Object>&) const
{
    const auto manager = LikeUsManager::Instance();
    if (!manager)
        return false;
    const auto config = manager->Config();
    return config && game::RiroraVava::PlayerState()->FarthestUnlockedLevelHumanNumber() >= config->requiredLevel &&
           !manager->AllConsumed();
}

void LikeUsSideButton::Setup()
{
    Clicked.Subscribe(this, &LikeUsSideButton::ShowLikeUs);
}

// The dialog's result is dropped: whether the button remains follows from the manager's flags, not
// from how the dialog was closed.
void LikeUsSideButton::ShowLikeUs()
{
    (void)ui::UIViewManager::Instance()->ShowView<LikeUsView>();
}

} // namespace fizzmere::meta
