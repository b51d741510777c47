/*
 * Connects the level rush to the views, the inventory and the main map. After the start view
 * closes, the presents that the manager returns go to DropPresents, which runs on animationFiber
 * while ShowLevelRushStartedView waits with the input off. SpawnPresent records its scene objects
 * in presentObjects, and DestroyAllPresents stops the fiber before it destroys and forgets them.
 * The level rush manager is looked up anew at each use and may be null, so its users have a
 * fallback or end early.
 */
#include "game/boot/providers/LevelRushManagerProvider.h"

#include "content/localization/L.h"
#include "core/Error.h"
#include "core/text/Format.h"
#include "engine/resources/Resources.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "events/level_rush/LevelRushPresent.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/data/CurvesDatabase.h"
#include "level/data/LevelDatabase.h"
#include "level/data/LevelDatabaseCollection.h"
#include "liveops/features/FeatureManager.h"
#include "map/MainMapView.h"
#include "map/streaming/MapStreamer.h"
#include "meta/level_rush/LevelRushViews.h"
#include "meta/notifications/NotificationManager.h"
#include "player_state/inventory/InventoryManager.h"
#include "ui/effects/CameraShaker.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/views/UIViewManager.h"

#include <fmt/format.h>

namespace fizzmere::game {

using events::LevelRushConfig;
using events::LevelRushPresent;
using ui::UICamera;

namespace {

// Used both to lift a present before the drop and to lower it again, so that it lands where
// SpawnPresent placed it: from y 120 it is raised to 620 and falls back to 120.
constexpr float DropHeight = 500;

} // namespace

LevelRushManagerProvider::LevelRushManagerProvider(Ref<level::ILevelDatabaseCollection> levelDatabases,
                                                   Ref<ui::UIViewManager> viewManager,
                                                   Ref<player_state::IInventoryManager> inventoryManager,
                                                   Ref<runtime::IConfigGetter<LevelRushConfig>> configGetter,
                                                   Ref<meta::NotificationManager> notificationManager)
    : levelDatabases(std::move(levelDatabases)),
      viewManager(std::move(viewManager)),
      inventoryManager(std::move(inventoryManager)),
      configGetter(std::move(configGetter)),
      notificationManager(std::move(notificationManager))
{}

LevelRushManagerProvider::~LevelRushManagerProvider()
{
    // The fiber runs DropPresents, a member routine that uses viewManager after its waits, so it
    // must end before the members go.
    animationFiber->Terminate();
}

Ref<events::LevelRushManager> LevelRushManagerProvider::Manager()
{
    return liveops::FeatureManager::GetFeatureHandler<events::LevelRushManager>();
}

Ref<level::LevelDatabase> LevelRushManagerProvider::MainLevelDatabase() const
{
    // Both callers test the result for null.
    return levelDatabases->GetLevelDatabase<level::LevelDatabase>(map::MapIdentifier::Main);
}

int LevelRushManagerProvider::MaxAvailableLevelIndex() const
{
    const auto database = MainLevelDatabase();
    // The count as the database gives it, with nothing subtracted, or 0 without a database.
    return database ? database->NumberOfAvailableLevels() : 0;
}

Routine LevelRushManagerProvider::ShowLevelRushEndedView()
{
    co_yield viewManager->ShowView<meta::LevelRushEndedView>()->WaitForClose();
}

Routine LevelRushManagerProvider::ShowLevelRushStartedView(bool isReminder)
{
    // The routine goes on only when the view has closed, so the presents are not asked for while
    // it still covers the map.
    co_yield viewManager->ShowView<meta::LevelRushStartView>({Any(isReminder)})->WaitForClose();
    // A reminder ends here: it spawns no presents and leaves the input alone.
    if (isReminder)
        co_return;
    const auto manager = Manager();
    if (!manager)
        co_return;
    // A result without a value ends the routine before the input is touched. An empty list goes
    // on, and then the drop has only its closing camera move to make.
    auto presents = manager->SpawnPresentsIfNeeded();
    if (!presents)
        co_return;

    // Comes after the last early return and directly before the exit handler. A return put between
    // the two would leave the input off.
    UICamera::DisableInput();
    // Once, however this routine or the drop ends: the game must not stay without input.
    co_yield Fiber::OnExit{[] { UICamera::EnableInput(); }};
    // The drop has a fiber of its own, rather than being yielded here, so that DestroyAllPresents
    // and the destructor can stop it. The list is moved from and must not be read afterwards.
    animationFiber->Start(DropPresents(std::move(*presents)));
    // Checks once per step. Terminating the fiber from outside ends this wait too, which lets the
    // exit handler turn the input on again.
    while (!animationFiber->IsTerminated())
        co_yield nullptr;
}

void LevelRushManagerProvider::ShowPresentInfoView(int rewardIndex)
{
    (void)viewManager->ShowView<meta::LevelRushPresentInfoView>({Any(rewardIndex)});
}

void LevelRushManagerProvider::DestroyAllPresents()
{
    // Stopped first, so that the drop does not resume between the destructions and move objects
    // that are going away.
    animationFiber->Terminate();
    // The references are weak: presents that went with their map are passed over.
    for (const Weak<SceneObject>& present : presentObjects)
        if (present)
            present->Destroy();
    // Entries of presents that have gone still count in NumberOfPresents until this point.
    presentObjects.clear();
}

Routine LevelRushManagerProvider::ClaimReward(LevelRushConfig::Reward reward)
{
    // The items are added before the view shows, so the player has them even if the routine is
    // stopped while the view is open. The reward is taken by value because the view reads it after
    // this loop, and nothing here remembers a claim: a second run adds the items again.
    for (const player_state::ItemAmount& item : reward.items)
        inventoryManager->Add(item.itemId, item.amount, "LevelRushReward", "", "");
    co_yield viewManager->ShowView<meta::LevelRushRewardView>({Any(reward)})->WaitForClose();
}

Weak<LevelRushPresent> LevelRushManagerProvider::SpawnPresent(const LevelRushConfig::Reward& reward)
{
    // Checked before anything is instantiated, so a throw leaves no present behind and
    // presentObjects unchanged.
    const auto map = viewManager->FindView<map::MainMapView>();
    if (!map)
        throw Error(ErrorKind::InvalidOperation, "Failed to get MapView");
    const auto manager = Manager();
    const auto panel = map->Streamer().ScrollPanel();
    // Made under the scroll root, so that the present moves with the map.
    const Weak<LevelRushPresent> present =
        Instantiate(Resources::Require<LevelRushPresent>(PresentTemplate), panel->ScrollRoot());
    // A present without a skeleton keeps its look and is still placed.
    if (const auto skeleton = present->Skeleton())
        skeleton->GetSkeleton().SetSkin(GetSkinNameForReward(reward));
    const Weak<SceneObject> object = present->Owner();
    // Recursive, so that the present's children get the panel's layer as well.
    object->SetLayerRecursively(panel->Owner()->Layer());
    // Without a manager the present goes to the dot of level 0.
    const int level = manager ? manager->GetLevelIndexFromReward(reward) : 0;
    // In front of the dot.
    object->SetLocalPosition(map->Streamer().GetDotPosition(level) - Vector3(0, 0, 45));
    presentObjects.push_back(object);
    return present;
}

int LevelRushManagerProvider::GetHumanNumberFromLevelIndex(int levelIndex) const
{
    const auto database = MainLevelDatabase();
    // Indices start at 0 and the shown numbers at 1, so without a database index 4 gives 5.
    return database ? database->GetHumanNumber(level::LevelProxy(*database, {levelIndex})) : levelIndex + 1;
}

std::string LevelRushManagerProvider::GetTextForNotification(TimeSpan timeLeft,
                                                             const Ref<liveops::ActivatedFeatureInstanceData>&)
{
    // The hours in the shortest form that reads back the same, as 1.5 or 2, whatever the locale.
    const std::string message =
        Format(L::Get("Time to get going! You only have {0} hours left to complete the Level Rush!"),
               fmt::format("{}", timeLeft.TotalHours()));
    // The notification manager is optional here: without one the message goes out with no
    // greeting.
    return notificationManager ? notificationManager->TryAddGreetingWithName(message) : message;
}

std::string LevelRushManagerProvider::GetSkinNameForReward(const LevelRushConfig::Reward& reward) const
{
    const auto manager = Manager();
    // Without a manager the index is -1, so SkinNameForRewardIndex has to accept that value.
    return LevelRushPresent::SkinNameForRewardIndex(manager ? manager->GetRewardIndex(reward) : -1);
}

Routine LevelRushManagerProvider::DropPresents(std::vector<Weak<LevelRushPresent>> presents)
{
    // Held for the whole drop, since it is used again after the waits. Ending here, before any
    // present is lifted or hidden, leaves them visible at their dots.
    const auto manager = Manager();
    if (!manager || !manager->CustomData())
        co_return;
    // All presents are lifted and hidden before the first wait. Otherwise the later ones would
    // stand at their dots while the first one falls.
    for (const Weak<LevelRushPresent>& present : presents)
        if (present)
        {
            present->Owner()->SetPosition(present->Owner()->Position() + Vector3(0, DropHeight, 0));
            present->Owner()->SetActive(false);
        }
    const auto map = viewManager->FindView<map::MainMapView>();
    if (!map)
        co_return;
    const auto curves = level::CurvesDatabase::Instance();
    // The map can close under the drop, as it does when a level opens, and takes its presents with it: after every
    // wait the drop ends once its map has gone, and passes over a present that has gone.
    for (std::size_t i = 0; i < presents.size() && map; ++i)
    {
        const Weak<LevelRushPresent>& present = presents[i];
        if (!present)
            continue;
        // The second argument grows with the place in the list: 0.5 for the first present, 0.7 for
        // the second, 0.9 for the third. A present that was passed over still counts.
        co_yield map->Streamer().FocusCameraOnLevel(manager->GetLevelIndexFromRewardIndex(present->rewardIndex),
                                                    0.5f + 0.2f * static_cast<float>(i), curves->easeInOut);
        co_yield FiberHelper::Wait(0.2f);
        if (!map)
            co_return;
        if (!present)
            continue;
        const Weak<SceneObject> object = present->Owner();
        object->SetActive(true);
        // Read while the present is still lifted, so the end of the move, DropHeight lower, is its
        // place at the dot.
        const Vector3 from = object->Position();
        const Vector3 scale = object->LocalScale();
        // Both animations get the same 0.3, so they end together, and the shake below starts when
        // the present has landed.
        co_yield FiberHelper::RunParallel(
            FiberAnimation::MoveTransform(object, from, from - Vector3(0, DropHeight, 0), curves->itemDropCurce, 0.3f),
            FiberAnimation::ScaleTransform(object, scale, scale, curves->itemDropScaleCurve, 0.3f));
        if (!map)
            co_return;
        co_yield ui::CameraShaker::ShakeDecreasing(0.3f, 10, 30, 0, false);
        co_yield FiberHelper::Wait(0.3f);
    }
    // Reached even if every present was passed over, so the camera ends at the farthest unlocked
    // level.
    if (map)
        co_yield map->Streamer().FocusCameraOnLevel(manager->FarthestUnlockedLevelIndex(), 1.5f, curves->easeInOut);
}

} // namespace fizzmere::game
