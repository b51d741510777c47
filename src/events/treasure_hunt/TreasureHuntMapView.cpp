/*
 * Drives the hunt's map from the manager's progress. The startup sequence runs again on each
 * return to the foreground: it walks the avatar, then either starts a level or claims the chest,
 * and last decides whether the hunt is over. Taps on dots can start a level too, by the same
 * ShowLevelStartView. The view's methods use the manager without a null test, so the hunt's
 * handler must be registered before this map is used.
 */
#include "events/treasure_hunt/TreasureHuntMapView.h"

#include "core/types/TypeBuilder.h"
#include "events/treasure_hunt/TreasureHuntDots.h"
#include "events/treasure_hunt/TreasureHuntGameFlow.h"
#include "events/treasure_hunt/TreasureHuntLevelDatabase.h"
#include "events/treasure_hunt/TreasureHuntManager.h"
#include "level/analytics/Analytics.h"
#include "level/data/LevelCollectionEntry.h"
#include "level/flows/Flow.h"
#include "map/avatars/MapAvatarDataRetrievers.h"
#include "player_state/inventory/InventoryManager.h"
#include "popups/widgets/LivesOverlay.h"
#include "ui/text/UILabel.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::events {

using level::LevelProxy;
using ui::UIViewManager;

namespace {

Ref<TreasureHuntManager> Manager()
{
    return liveops::FeatureManager::GetFeatureHandler<TreasureHuntManager>();
}

int Lives()
{
    return player_state::InventoryManager::Instance()->Lives();
}

bool IsChest(const LevelProxy& level)
{
    // Validity is tested first, so the asset of an invalid proxy is never asked for. The cast
    // yields null for an ordinary level.
    return level.IsValid() && As<level::RewardLevelAsset>(level.LevelAsset());
}

} // namespace

void TreasureHuntMapView::Describe(TypeBuilder<TreasureHuntMapView>& type)
{
    type.Name("TreasureHuntMapView")
        .Base<map::MapViewBase>()
        .Method("ReturnToMainMapClicked", &TreasureHuntMapView::ReturnToMainMapClicked);
}

LevelProxy TreasureHuntMapView::FarthestUnlockedLevel() const
{
    return Manager()->GetNextLevel();
}

LevelProxy TreasureHuntMapView::FarthestCompletedLevel() const
{
    // A plain index, never equal to the next level's proxy, so the map never counts all its levels as done.
    const auto database = Manager()->TreasureHuntLevelDatabase();
    return database ? LevelProxy(*database, {Manager()->FarthestCompletedLevel()}) : LevelProxy::Invalid;
}

const level::MasterContext& TreasureHuntMapView::AnalyticsContext() const
{
    return level::MasterContext::TreasureHunt;
}

void TreasureHuntMapView::OnApplicationWillEnterForeground()
{
    // Catches a hunt whose time ran out while the game was in the background.
    RunStartupSequence();
}

Ref<map::MapAvatarController::IDataRetriever> TreasureHuntMapView::GetMapAvatarDataRetriever()
{
    return New<map::MapAvatarControllerDataRetriever>(
        &Streamer(), [] { return Manager()->GetNextLevel().Index(); }, false);
}

Ref<ui::UIViewState> TreasureHuntMapView::ShowMapButtonView()
{
    return UIViewManager::Instance()->ShowView<TreasureHuntMapButtonView>();
}

Routine TreasureHuntMapView::StartupSequence()
{
    const auto manager = Manager();
    if (initData.didProgress)
        co_yield MovePlayerAvatar(initData.levelToShowAtStartup.PreviousLevel(), initData.levelToShowAtStartup);

    // The chest is the next level once every level is won, whatever the map was opened with: also after a restart
    // between the last level and the claim.
    const bool isChest = IsChest(manager->GetNextLevel());
    // Read once, before a claim that may take many frames, so the level start and the ending below
    // judge by the same time.
    const int secondsLeft = manager->SecondsLeft();
    const LevelProxy levelToShow = initData.levelToShowAtStartup;
    if (levelToShow.IsValid() && !isChest && secondsLeft >= 1)
    {
        ShowLevelStartView(levelToShow);
        // Cleared so that a later run of the sequence, such as after a resume, does not open the
        // same level again.
        initData.levelToShowAtStartup = LevelProxy::Invalid;
    }
    else if (const auto data = manager->InstanceCustomData(); isChest && data && !data->rewardClaimed)
    {
        // Marked and saved before the claim starts, so a resume or restart in the middle of it
        // does not enter this branch again. Time is not checked here: a chest reached with 0
        // seconds left is still claimed.
        data->rewardClaimed = true;
        manager->Save();
        co_yield manager->ClaimReward();
    }

    // Fetched after the branch, so a claim made just now counts. With 0 seconds left the hunt ends
    // here if the chest is unclaimed, but not if it has been claimed.
    const auto data = manager->InstanceCustomData();
    co_yield EndTheFeatureIfItsTimeIsUp(manager, secondsLeft < 1 && !(data && data->rewardClaimed));
}

void TreasureHuntMapView::HandleScrollPanelClicked(map::MapDotBase& dot)
{
    // A tap never opens the chest, since claiming belongs to the startup sequence.
    if (dot.Owner()->GetComponent<TreasureHuntChestDot>())
        return;
    const auto manager = Manager();
    // Levels already won and levels still locked ignore taps, so the trail is played strictly in
    // order.
    if (dot.LevelId() != manager->GetNextLevel().Index())
        return;
    if (Lives() < 1)
        ShowNoMoreLivesView();
    else
        ShowLevelStartView(manager->GetNextLevel());
}

void TreasureHuntMapView::ShowLevelStartView(const LevelProxy& level)
{
    level::Flow::Start(New<TreasureHuntGameFlow>(level));
}

void TreasureHuntMapButtonView::Describe(TypeBuilder<TreasureHuntMapButtonView>& type)
{
    type.Name("TreasureHuntMapButtonView").Base<UIView>();
    DescribeFields(type);
    type.Method("LifeBarClicked", &TreasureHuntMapButtonView::LifeBarClicked);
}

Ref<map::MapFeatureHandler> TreasureHuntMapButtonView::Feature() const
{
    return Manager();
}

void TreasureHuntMapButtonView::LifeBarClicked()
{
    OfferLivesIfNone();
}

} // namespace fizzmere::events
