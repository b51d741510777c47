#pragma once

#include "game/boot/RiroraVava.h"

namespace fizzmere::board {
struct GameEvent;
}

namespace fizzmere::game {

/// The game's answer to the puzzle-game modules: small members that forward to the game's managers and keep no
/// state of their own. The boot installs it once the game-event bus exists.
class RiroraVavaImplementation : public RiroraVava::IRiroraVava
{
public:
    /// Raises the events of the bus's first completions of main levels.
    class LevelFlowProvider : public RiroraVava::ILevelFlow
    {
    public:
        LevelFlowProvider();

        EventToken SubscribeLevelUnlocked(std::function<void(const level::LevelProxy&)> handler) override;
        void UnsubscribeLevelUnlocked(EventToken token) override;

    private:
        void HandleGameEvent(const board::GameEvent& event);

        Event<const level::LevelProxy&> levelUnlocked;
    };

    class UserSettingsProvider : public RiroraVava::IUserSettings
    {
    public:
        void SaveLocalAndSyncCloud() override;
        void SaveLocal() override;
    };

    class SyncPoindsProvider : public RiroraVava::ISyncPoints
    {
    public:
        EventToken SubscribeOnApplicationWillEnterForeground(std::function<void()> handler) override;
        void UnsubscribeOnApplicationWillEnterForeground(EventToken token) override;
        FadedToBlackSubscription SubscribeOnFadedToBlack(std::function<void()> handler) override;
        void UnsubscribeOnFadedToBlack(FadedToBlackSubscription subscription) override;

        /// Raised by the boot, once.
        Event<> SyncPoint;
    };

    RiroraVavaImplementation();

    Ref<IPlayerState> PlayerState() const override { return playerState; }
    Ref<IDialogViewProvider> DialogViews() const override { return dialogViews; }
    Ref<RiroraVava::ILevelFlow> LevelFlow() const override { return levelFlow; }
    Ref<RiroraVava::IUserSettings> UserSettings() const override { return userSettings; }
    Ref<RiroraVava::ISyncPoints> SyncPoints() const override { return syncPoints; }

    /// Runs the OnFadedToBlack handlers of the implementation made last. The boot calls it once its managers are
    /// ready; before there is an implementation it does nothing.
    static void InvokeSyncPoint();

private:
    static Weak<RiroraVavaImplementation>& Instance();

    Ref<IPlayerState> playerState;
    Ref<IDialogViewProvider> dialogViews;
    Ref<LevelFlowProvider> levelFlow;
    Ref<UserSettingsProvider> userSettings;
    Ref<SyncPoindsProvider> syncPoints;
};

} // namespace fizzmere::game
