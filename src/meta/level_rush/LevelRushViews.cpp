/*
 * Fills the level rush dialogs from their parameters as they load, and plays the claim of a
 * reward. The info dialog goes from an index to a reward: the index picks the present's skin and,
 * through the feature's manager, the items. The reward dialog goes the other way, from the reward
 * to its index, and uses that index again once it has appeared to find the present on the map. Its
 * claim runs in a fiber that ends when the dialog disappears, so closing is the last step of that
 * fiber.
 */
#include "meta/level_rush/LevelRushViews.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "events/level_rush/LevelRushManager.h"
#include "events/level_rush/LevelRushPresent.h"
#include "liveops/features/FeatureManager.h"
#include "map/MainMapView.h"
#include "map/streaming/MapStreamer.h"
#include "popups/rewards/RewardGrid.h"
#include "popups/widgets/Buttons.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::meta {

using events::LevelRushConfig;
using events::LevelRushPresent;

namespace {

Ref<events::LevelRushManager> Manager()
{
    return liveops::FeatureManager::GetFeatureHandler<events::LevelRushManager>();
}

void WearSkin(const Weak<SkeletonPlayer>& present, int rewardIndex)
{
    if (present)
        present->GetSkeleton().SetSkin(LevelRushPresent::SkinNameForRewardIndex(rewardIndex));
}

// An empty list is passed on as well: the grid is then reset and initialized with nothing, not
// left as it was.
void Fill(const Weak<popups::RewardGrid>& grid, const std::vector<player_state::ItemAmount>& items)
{
    if (!grid)
        return;
    grid->Reset();
    grid->Initialize(items, true);
}

} // namespace

void LevelRushStartView::Describe(TypeBuilder<LevelRushStartView>& type)
{
    type.Name("LevelRushStartView")
        .Base<UIView>()
        .Field("description", &LevelRushStartView::description)
        .Field("button", &LevelRushStartView::button)
        .Method("Dismiss", &LevelRushStartView::Dismiss);
}

void LevelRushStartView::ViewLoad(const ui::ViewParameters&)
{
    // A missing parameter counts as false; label and button then keep the texts they came with.
    if (!Parameter(0).GetOr(false))
        return;
    if (description)
        description->SetText(L::Get("The LEVEL RUSH is still active! Complete the levels to earn fantastic rewards!"));
    if (button)
        button->SetTitle(L::Get("Continue"));
}

void LevelRushEndedView::Describe(TypeBuilder<LevelRushEndedView>& type)
{
    type.Name("LevelRushEndedView").Base<UIView>().Method("Dismiss", &LevelRushEndedView::Dismiss);
}

void LevelRushPresentInfoView::Describe(TypeBuilder<LevelRushPresentInfoView>& type)
{
    type.Name("LevelRushPresentInfoView")
        .Base<UIView>()
        .Field("presentSpine", &LevelRushPresentInfoView::presentSpine)
        .Field("rewardGrid", &LevelRushPresentInfoView::rewardGrid)
        .Method("Dismiss", &LevelRushPresentInfoView::Dismiss);
}

void LevelRushPresentInfoView::ViewLoad(const ui::ViewParameters&)
{
    // Without a parameter the dialog shows the present of index 0.
    const int index = Parameter(0).GetOr(0);
    WearSkin(presentSpine, index);
    const auto manager = Manager();
    const auto rewards = manager ? manager->Config().levelRushRewards : std::vector<LevelRushConfig::Reward>{};
    // The index comes from the caller, so both ends are checked. With three rewards, 0 to 2 show
    // their items, while -1 or 3 gives an empty grid. Without a manager the list is empty and no
    // index passes.
    Fill(rewardGrid, index >= 0 && index < static_cast<int>(rewards.size()) ? rewards[index].items
                                                                            : std::vector<player_state::ItemAmount>{});
}

void LevelRushRewardView::Describe(TypeBuilder<LevelRushRewardView>& type)
{
    type.Name("LevelRushRewardView")
        .Base<UIView>()
        .Field("claimButton", &LevelRushRewardView::claimButton)
        .Field("claimButtonDisabled", &LevelRushRewardView::claimButtonDisabled)
        .Field("presentSpine", &LevelRushRewardView::presentSpine)
        .Field("rewardGrid", &LevelRushRewardView::rewardGrid)
        .Method("Claim", &LevelRushRewardView::Claim)
        .Method("Dismiss", &LevelRushRewardView::Dismiss);
}

void LevelRushRewardView::ViewLoad(const ui::ViewParameters&)
{
    // The local copy has to outlive the pointer that TryGet returns into it.
    const Any parameter = Parameter(0);
    const auto* given = parameter.TryGet<LevelRushConfig::Reward>();
    reward = given ? *given : LevelRushConfig::Reward{};
    const auto manager = Manager();
    // A default reward is not looked up, as it was never given. The -1 also tells ViewDidAppear to
    // leave the map alone.
    rewardIndex = manager && given ? manager->GetRewardIndex(reward) : -1;
    claimed = false;
    SetClaimButtonEnabled(true);
    WearSkin(presentSpine, rewardIndex);
    Fill(rewardGrid, reward.items);
}

void LevelRushRewardView::ViewDidAppear()
{
    const auto map = ui::UIViewManager::Instance()->FindView<map::MainMapView>();
    if (!map || rewardIndex < 0)
        return;
    const auto panel = map->Streamer().ScrollPanel();
    if (!panel || !panel->ScrollRoot())
        return;
    // The whole list is searched, so if several presents carry the index, each of them goes. The
    // weak reference is tested first because destroying one owner may take another present with
    // it.
    for (const Weak<LevelRushPresent>& present : panel->ScrollRoot()->GetComponentsInChildren<LevelRushPresent>())
        if (present && present->rewardIndex == rewardIndex)
            present->Owner()->Destroy();
}

void LevelRushRewardView::SetClaimButtonEnabled(bool enabled)
{
    if (claimButton)
        claimButton->SetActive(enabled);
    if (claimButtonDisabled)
        claimButtonDisabled->SetActive(!enabled);
}

void LevelRushRewardView::Claim()
{
    // Reads the old value and sets the flag in one step: the first press gets false and goes on, a
    // second gets true and leaves. The flag decides this, since the button objects may be unset.
    if (std::exchange(claimed, true))
        return;
    SetClaimButtonEnabled(false);
    animationFiber->Start(FlyToInventory());
}

Routine LevelRushRewardView::FlyToInventory()
{
    // Waits until the animation has ended; without a grid the dialog closes at once.
    if (rewardGrid)
        co_yield rewardGrid->Animate(false, true);
    Close(0);
}

} // namespace fizzmere::meta
