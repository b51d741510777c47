/*
 * Shows the hunt's rewards and a countdown that is refreshed about once a second. ViewLoad fills
 * the grid from the manager's configuration and clears the time stamp; Update then writes the
 * label and sets the stamp again.
 */
#include "events/treasure_hunt/TreasureHuntRewardInfoView.h"

#include "core/types/TypeBuilder.h"
#include "engine/time/Time.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "events/treasure_hunt/TreasureHuntMapView.h"
#include "popups/rewards/RewardGrid.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::events {

namespace {

Ref<TreasureHuntManager> Manager()
{
    return liveops::FeatureManager::GetFeatureHandler<TreasureHuntManager>();
}

} // namespace

void TreasureHuntRewardInfoView::Describe(TypeBuilder<TreasureHuntRewardInfoView>& type)
{
    type.Name("TreasureHuntRewardInfoView")
        .Base<UIView>()
        .Field("rewardGrid", &TreasureHuntRewardInfoView::rewardGrid)
        .Field("timeLeftLabel", &TreasureHuntRewardInfoView::timeLeftLabel)
        .Method("Dismiss", &TreasureHuntRewardInfoView::Dismiss)
        .Method("Continue", &TreasureHuntRewardInfoView::Continue);
}

void TreasureHuntRewardInfoView::ViewLoad(const ui::ViewParameters&)
{
    const auto manager = Manager();
    // Clears what an earlier load may have left before the grid is filled. Without a manager it
    // gets an empty list.
    rewardGrid->Reset();
    rewardGrid->Initialize(manager ? manager->Config().rewards : std::vector<player_state::ItemAmount>{}, true);
    // Makes the first Update after loading write the label at once.
    lastUpdated.reset();
}

void TreasureHuntRewardInfoView::Update()
{
    const double now = Time::RealTime();
    // After an update at 10.0, a frame at 10.9 returns here and one at 11.0 writes the label.
    if (lastUpdated && now - *lastUpdated < 1)
        return;
    lastUpdated = now;
    if (const auto manager = Manager())
        timeLeftLabel->SetText(manager->GetTimeLeftAsText());
}

void TreasureHuntRewardInfoView::Continue()
{
    const auto viewManager = ui::UIViewManager::Instance();
    if (viewManager->FindView<TreasureHuntMapView>())
        Close(0);
    else
        viewManager->FadeAndSwitchView<TreasureHuntMapView>();
}

} // namespace fizzmere::events
