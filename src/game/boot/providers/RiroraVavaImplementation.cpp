/*
 * Bundles the providers that the puzzle-game modules ask for and routes their calls to the game's
 * managers. First completions of main levels arrive from the game-event bus and leave through
 * levelUnlocked. Fade handlers are attached to two events, the view manager's and SyncPoint, so
 * InvokeSyncPoint can run them without a fade.
 */
#include "game/boot/providers/RiroraVavaImplementation.h"

#include "accounts/sync/CloudSynchronizationHandler.h"
#include "board/session/GameEventManager.h"
#include "device/activity/ActivityManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "game/boot/providers/DialogViewProvider.h"
#include "game/boot/providers/ProgressionProviders.h"
#include "level/data/LevelProxy.h"
#include "player_state/settings/UserSettingsManager.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::game {

using player_state::UserSettingsManager;

RiroraVavaImplementation::LevelFlowProvider::LevelFlowProvider()
{
    // Tried only here: if the bus does not exist yet, levelUnlocked is not raised for the life of
    // this object.
    if (const Ref<board::GameEventManager> bus = board::GameEventManager::Instance())
        bus->OnGameEvent.Subscribe(this, &LevelFlowProvider::HandleGameEvent);
}

EventToken RiroraVavaImplementation::LevelFlowProvider::SubscribeLevelUnlocked(
    std::function<void(const level::LevelProxy&)> handler)
{
    return levelUnlocked.Subscribe(std::move(handler));
}

void RiroraVavaImplementation::LevelFlowProvider::UnsubscribeLevelUnlocked(EventToken token)
{
    levelUnlocked.Unsubscribe(token);
}

void RiroraVavaImplementation::LevelFlowProvider::HandleGameEvent(const board::GameEvent& event)
{
    // Other event types are ignored. An event of this type must carry a LevelProxy in its context.
    if (event.type == board::GameEventType::MainLevelCompletedFirstTime)
        levelUnlocked.Raise(event.context.Get<level::LevelProxy>());
}

void RiroraVavaImplementation::UserSettingsProvider::SaveLocalAndSyncCloud()
{
    // The local save comes first, so that the current state is stored on the device before the two
    // synchronisations start.
    SaveLocal();
    UserSettingsManager::Instance()->SyncUserSettings();
    foundation::ManagerRepository::Get<accounts::CloudSynchronizationHandler>()->SynchronizeCloud();
}

void RiroraVavaImplementation::UserSettingsProvider::SaveLocal()
{
    UserSettingsManager::Instance()->SaveLocalSettings();
}

EventToken
RiroraVavaImplementation::SyncPoindsProvider::SubscribeOnApplicationWillEnterForeground(std::function<void()> handler)
{
    return device::ActivityManager::onResumeEvent.Subscribe(std::move(handler));
}

void RiroraVavaImplementation::SyncPoindsProvider::UnsubscribeOnApplicationWillEnterForeground(EventToken token)
{
    device::ActivityManager::onResumeEvent.Unsubscribe(token);
}

RiroraVava::ISyncPoints::FadedToBlackSubscription
RiroraVavaImplementation::SyncPoindsProvider::SubscribeOnFadedToBlack(std::function<void()> handler)
{
    // Both events need the handler, so it is copied and not moved as in the other subscriptions: a
    // move into the first would leave the second without it.
    return {.viewManager = ui::UIViewManager::Instance()->OnFadedToBlack.Subscribe(handler),
            .syncPoint = SyncPoint.Subscribe(handler)};
}

void RiroraVavaImplementation::SyncPoindsProvider::UnsubscribeOnFadedToBlack(FadedToBlackSubscription subscription)
{
    // Each token goes back to the event that issued it; they are not interchangeable.
    ui::UIViewManager::Instance()->OnFadedToBlack.Unsubscribe(subscription.viewManager);
    SyncPoint.Unsubscribe(subscription.syncPoint);
}

RiroraVavaImplementation::RiroraVavaImplementation()
    : playerState(New<PlayerStateProvider>()),
      dialogViews(New<DialogViewProvider>()),
      levelFlow(New<LevelFlowProvider>()),
      userSettings(New<UserSettingsProvider>()),
      syncPoints(New<SyncPoindsProvider>())
{
    // The newest implementation replaces an earlier one. The reference is weak and does not keep
    // it alive.
    Instance() = this;
}

void RiroraVavaImplementation::InvokeSyncPoint()
{
    // Empty before the first implementation is made and again once the newest has been destroyed.
    if (const Weak<RiroraVavaImplementation>& instance = Instance())
        instance->syncPoints->SyncPoint.Raise();
}

Weak<RiroraVavaImplementation>& RiroraVavaImplementation::Instance()
{
    // Allocated once and not freed, so it stays usable while other static objects are destroyed at
    // exit.
    static auto& instance = *new Weak<RiroraVavaImplementation>;
    return instance;
}

} // namespace fizzmere::game
