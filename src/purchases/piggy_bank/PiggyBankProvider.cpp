/*
 * Connects the bank to the running game. Level sessions report to the session controller, which
 * reduces their events to two plain ones that the provider raises again as its own. Goods go to
 * the inventory, the record and configuration are fetched anew on each call, and prices and
 * products are looked up through the shop item. The map marker is left to the spawner, which works
 * out its dot from the manager's next free level at each placing, so the level numbers handed to
 * the provider are not used.
 */
#include "purchases/piggy_bank/PiggyBankProvider.h"

#include "board/session/LevelSession.h"
#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberHelper.h"
#include "level/data/LevelDatabase.h"
#include "level/data/MainProgressionManager.h"
#include "map/MainMapView.h"
#include "player_state/inventory/InventoryItem.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/settings/IUserSettings.h"
#include "player_state/shop/ShopManager.h"
#include "popups/widgets/CommonCurves.h"
#include "purchases/piggy_bank/PiggyBankCollector.h"
#include "purchases/piggy_bank/PiggyBankData.h"
#include "purchases/piggy_bank/PiggyBankLevelDotIndicator.h"
#include "purchases/shop/ShopItemIdentifier.h"
#include "purchases/store/InAppProduct.h"
#include "runtime/configuration/ConfigGetter.h"
#include "ui/effects/CameraShaker.h"
#include "ui/input/UICamera.h"
#include "ui/panels/UIScrollablePanel.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::purchases::piggy_bank {

using board::LevelSession;
using foundation::ManagerRepository;

void PiggyBankSessionController::RegisterLevelSession(Ref<LevelSession> session)
{
    // This must run before the new session is stored; afterwards the old one could no longer be
    // reached and would keep its handlers. On the first call the handle is empty and nothing is
    // dropped. The new session itself must not be null.
    RemoveLevelSession(currentSession.Lock());
    currentSession = session;
    attemptCounted = false;
    session->StateChanged.Subscribe(this, &PiggyBankSessionController::OnStateChanged);
    session->Ended.Subscribe(this, &PiggyBankSessionController::OnEnded);
    session->InGameBoosterUsed.Subscribe(this, &PiggyBankSessionController::OnInGameBoosterUsed);
}

void PiggyBankSessionController::RemoveLevelSession(const Ref<LevelSession>& session)
{
    if (!session)
        return;
    session->StateChanged.Unsubscribe(this, &PiggyBankSessionController::OnStateChanged);
    session->Ended.Unsubscribe(this, &PiggyBankSessionController::OnEnded);
    session->InGameBoosterUsed.Unsubscribe(this, &PiggyBankSessionController::OnInGameBoosterUsed);
}

void PiggyBankSessionController::GameSessionEnded()
{
    RemoveLevelSession(currentSession.Lock());
}

void PiggyBankSessionController::OnStateChanged(LevelSession& session)
{
    const auto state = session.State();
    const bool finished = state == LevelSession::SessionState::Completed || state == LevelSession::SessionState::Failed;
    if (!finished)
    {
        // Leaving the end state arms the count again. Failed, some other state, then Completed
        // raises the event twice, while Failed followed directly by Completed raises it once.
        attemptCounted = false;
        return;
    }
    // The flag is already set when the event is raised, so a handler that causes the end state to
    // be reported again does not count the attempt twice.
    if (std::exchange(attemptCounted, true))
        return;
    SessionLevelPlayed.Raise();
}

void PiggyBankSessionController::OnEnded(LevelSession& session)
{
    RemoveLevelSession(Ref<LevelSession>(&session));
}

void PiggyBankSessionController::OnInGameBoosterUsed()
{
    SessionInGameBoosterUsed.Raise();
}

// The spawner is built from the moved-in dependencies, which works only while the class declares
// them ahead of the spawner.
PiggyBankProvider::PiggyBankProvider(Dependencies dependencies)
    : with(std::move(dependencies)), spawner(New<PiggyBankLevelDotSpawner>(with.mainProgression))
{
    with.sessionController->SessionLevelPlayed.Subscribe(this, [this] { LevelPlayed.Raise(); });
    with.sessionController->SessionInGameBoosterUsed.Subscribe(this, [this] { InGameBoosterUsed.Raise(); });
}

Ref<PiggyBankPersistableState> PiggyBankProvider::PersistableState() const
{
    return with.userSettings->GetSettings<PiggyBankPersistableState>();
}

PiggyBankConfig PiggyBankProvider::Config() const
{
    // The getter and its section can each be missing. Both cases end in a default record, so
    // callers get a usable value without checking.
    const runtime::ConfigSection<PiggyBankConfig> section = with.config ? with.config->Get() : nullptr;
    return section ? *section : PiggyBankConfig{};
}

void PiggyBankProvider::SavePersistableState()
{
    with.userSettings->SaveLocalSettings();
}

void PiggyBankProvider::GiveContentToPlayer(int content)
{
    with.inventory->Add(player_state::InventoryItem::Coin.value, content, std::string(ANALYTICS_COINS_COLLECTED));
}

void PiggyBankProvider::GiveOfferItemsToPlayer(std::vector<player_state::ItemAmount> items)
{
    // One bad entry does not stop the rest: amounts of 3, -1 and 0 make two additions, of 3 and of
    // 0.
    for (const player_state::ItemAmount& item : items)
        if (item.amount >= 0)
            with.inventory->Add(item.itemId, item.amount, std::string(ANALYTICS_OFFER_COLLECTED));
}

void PiggyBankProvider::SpawnLevelDotIndicator(int)
{
    spawner->SpawnAndPlaceLevelDotIndicator();
}

std::string PiggyBankProvider::FormattedPrice(const std::string& shopItem) const
{
    const std::optional<player_state::ShopItem> item = with.shop->GetShopItem(shopItem);
    // A dash takes the place of the price when the shop does not know the item.
    return item ? item->FormattedPricePreferIAP(with.products) : "-";
}

// Null when the shop lacks the item, the item carries no store identifier or there is no product
// list. Otherwise the answer is whatever the product list returns for the full identifier.
Ref<iap::InAppProduct> PiggyBankProvider::Product(const std::string& shopItem) const
{
    const std::optional<player_state::ShopItem> item = with.shop->GetShopItem(shopItem);
    if (!item || item->FullIAPIdentifier().empty() || !with.products)
        return nullptr;
    return with.products->GetProductFromIdentifier(item->FullIAPIdentifier());
}

std::string PiggyBankProvider::GetFormattedOpenPrice() const
{
    return FormattedPrice(ShopItemIdentifier::PiggyBankOpen);
}

std::string PiggyBankProvider::GetFormattedOfferPrice() const
{
    return FormattedPrice(ShopItemIdentifier::PiggyBankOffer);
}

Ref<iap::InAppProduct> PiggyBankProvider::GetOfferInAppProduct() const
{
    return Product(ShopItemIdentifier::PiggyBankOffer);
}

Ref<iap::InAppProduct> PiggyBankProvider::GetBuyOpenInAppProduct() const
{
    return Product(ShopItemIdentifier::PiggyBankOpen);
}

Routine PiggyBankProvider::PanCameraAndDropLevelDotIndicator(int)
{
    co_yield spawner->PanCameraAndDropLevelDotIndicator();
}

namespace {

Weak<map::MainMapView> ShownMainMap()
{
    const Weak<ui::UIViewManager>& views = ui::UIViewManager::Instance();
    return views ? views->FindView<map::MainMapView>() : nullptr;
}

// Moves the target along the curve, one step a frame, and ends early if the target is destroyed.
// The duration must be above 0, since the time is divided by it. The time is capped at the
// duration, so a late last frame still lands on the curve's end: at 0.52 of 0.5 seconds the curve
// is read at 1.
Routine MoveAndScale(Weak<SceneObject> target, Vector3 from, Vector3 to, bool scaleIn, float duration,
                     AnimationCurve curve)
{
    for (float time = 0;; time += Time::DeltaTime())
    {
        const Ref<SceneObject> object = target.Lock();
        if (!object)
            co_return;
        const float t = curve.EvaluateNormalized(std::min(time / duration, 1.0f));
        object->SetLocalPosition(from + (to - from) * t);
        if (scaleIn)
            object->SetLocalScale(Vector3(t, t, t));
        // Tested after the pose is set, so that the final position is applied before the routine
        // ends.
        if (time >= duration)
            co_return;
        co_yield NextFrame;
    }
}

} // namespace

int PiggyBankLevelDotSpawner::CalculateNextLevelIndex() const
{
    // The manager counts levels from 1 and the database from 0, so next free level 21 looks up
    // entry 20. The result is then turned into a dot number, which differs from the level index
    // once gates lie before it.
    const int next = ManagerRepository::Get<PiggyBankManager>()->GetNextFreeOpenLevelHumanNumber();
    const Ref<level::MainLevelDatabase> database = mainProgression->GetDatabase();
    return database->NonGateIndexToDotIndex(database->GetLevel(next - 1));
}

bool PiggyBankLevelDotSpawner::InstantiateLevelDot()
{
    const Ref<map::MainMapView> map = ShownMainMap().Lock();
    if (!map)
        return false;
    const Ref<SceneObject> marker = Resources::Require<SceneObject>(TemplatePath);
    // The marker hangs under the map's spawned content, so it shares the space of the dot
    // positions and moves along when the map is panned.
    levelDotIndicator = Instantiate(marker, map->Streamer().SpawnedContentRoot());
    if (const Weak<ui::UIScrollablePanel> panel = map->Streamer().ScrollPanel(); panel && levelDotIndicator)
        levelDotIndicator->SetLayerRecursively(panel->Owner()->Layer());
    return IsLevelDotInstantiated();
}

bool PiggyBankLevelDotSpawner::PlaceLevelDot()
{
    const Ref<map::MainMapView> map = ShownMainMap().Lock();
    if (!map || !levelDotIndicator)
        return false;
    const int dot = CalculateNextLevelIndex();
    if (dot > mainProgression->MaxAvailableLevel())
    {
        // The marker is hidden, not destroyed, so that a later call can use the same object again.
        levelDotIndicator->SetActive(false);
        return false;
    }
    const Vector3 position = map->Streamer().GetDotPosition(dot);
    // The offset is taken from z alone: a dot at z 0 puts the marker at -25.
    levelDotIndicator->SetLocalPosition(position - Vector3(0, 0, DEPTH_OFFSET));
    return true;
}

bool PiggyBankLevelDotSpawner::SpawnAndPlaceLevelDotIndicator()
{
    // The weak handle is empty before the first call and again once the marker has been destroyed,
    // so both cases create a new one.
    if (!IsLevelDotInstantiated() && !InstantiateLevelDot())
        return false;
    return PlaceLevelDot();
}

Routine PiggyBankLevelDotSpawner::PanCameraAndDropLevelDotIndicator()
{
    if (!SpawnAndPlaceLevelDotIndicator())
        co_return;
    // Both are held weakly across the waits below, since the map may close and take the marker
    // with it. For this reason they are tested again after each wait.
    const Weak<map::MainMapView> map = ShownMainMap();
    const Weak<SceneObject> marker = levelDotIndicator;
    const int dot = CalculateNextLevelIndex();

    ui::UICamera::DisableInput();
    // Registered right after the input is switched off and before the first long wait, so that
    // each later way out of the routine, the early return included, switches it on again.
    co_yield Fiber::OnExit{[] { ui::UICamera::EnableInput(); }};

    const AnimationCurve curve = popups::CommonCurves::EaseInOut();
    // In the map's content, which the pan moves.
    const Vector3 onDot = marker->LocalPosition();
    // Lifted by 500 and shrunk to nothing before it is shown, so the marker is not seen resting on
    // its dot ahead of the drop.
    marker->SetLocalPosition(onDot + Vector3(0, DROP_DISTANCE, 0));
    marker->SetLocalScale(Vector3(0, 0, 0));
    marker->SetActive(true);
    if (const Ref<map::MainMapView> shown = map.Lock())
        co_yield shown->Streamer().FocusCameraOnLevel(dot, PAN_TIME, curve);
    co_yield FiberHelper::Wait(0.2f);

    if (!marker)
        co_return;
    marker->SetActive(true);
    // Starts from where the marker is now and ends on the remembered dot position, growing from
    // nothing to full size over the same half second.
    co_yield MoveAndScale(marker, marker->LocalPosition(), onDot, true, DROP_TIME, curve);
    co_yield ui::CameraShaker::ShakeDecreasing(0.3f, 10, 30, 0);
    co_yield FiberHelper::Wait(0.3f);

    // The camera goes back to the player's farthest unlocked level, provided the map is still
    // there.
    if (const Ref<map::MainMapView> shown = map.Lock())
        co_yield shown->Streamer().FocusCameraOnLevel(mainProgression->GetFarthestUnlockedLevelProxy().Index(),
                                                      PAN_TIME, curve);
}

void RegisterPiggyBankProviderTypes(TypeModule& module)
{
    module.Add<PiggyBankCollector>();
    module.Add<PiggyBankLevelDotIndicator>();
}

} // namespace fizzmere::purchases::piggy_bank
