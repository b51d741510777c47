#pragma once

#include "core/object/Event.h"
#include "core/time/DateTime.h"
#include "level/data/LevelProxy.h"
#include "player_state/settings/SettingsPart.h"
#include "runtime/configuration/ConfigGetter.h"

// The gates that stop the player on the main map until they have collected enough keys.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::foundation {
class SystemBuilder;
}

namespace fizzmere::game {
class IPlayerState;
}

namespace fizzmere::level {

struct GateConfig
{
    /// The seconds to wait between two gate levels.
    int questRegenerationTime = 0;
};

/// The gate that stops the player on the main map, if any. Its levels, friends and a purchase all give keys.
class IGateManager : public virtual Object
{
public:
    static constexpr int KeysToUnlock = 3;

    Event<const LevelProxy&> GateReached;

    /// The player stays on the gate until the main progression is next saved.
    Event<const LevelProxy&> GateUnlocked;

    /// Invalid, and -1, when the player is not on a gate.
    virtual LevelProxy GetCurrentGate() const = 0;
    virtual int GetCurrentGateIndex() const = 0;
    virtual bool PlayerOnGate() const = 0;

    /// The level that gives the next key. Throws when the player is not on a gate.
    virtual LevelProxy CurrentGateLevel() const = 0;
    virtual int CurrentGateKeys() const = 0;
    virtual int CurrentFriendsGateKeys() const = 0;
    virtual bool CurrentGateComplete() const = 0;
    virtual bool IsUserAlreadyAGateKeyGiver(const std::string& userId) const = 0;

    /// Set by every new key, for the gate view to clear.
    virtual bool HasPendingKey() const = 0;
    virtual void SetHasPendingKey(bool value) = 0;

    /// An empty id is a key that the player earned. False off a gate, and for a friend's second key.
    virtual bool AddKey(const std::string& userId) = 0;
    virtual void UnlockGate() = 0;

    /// Raises GateUnlocked all the same.
    virtual void UnlockGateWithoutNotification() = 0;

    /// Starts the gate that the player has reached, or forgets the one left behind.
    virtual void UpdateGate() = 0;
    virtual void ResetGateState() = 0;

    /// Starts the wait for the next gate level.
    virtual void ResetTimer() = 0;
    virtual int SecondsUntilNextPlay() const = 0;
    virtual bool NextPlayReady() const = 0;

    /// "hh:mm:ss", without whole days.
    virtual std::string GetFormattedTimeUntilNextPlay() const = 0;
    virtual void Developer_SetTimerNow() = 0;
};

class GateManager : public IGateManager
{
public:
    // The result that is stored for an open gate.
    static constexpr int GATE_COMPLETE_POINTS = 1337;
    static constexpr int GATE_COMPLETE_STARS = 1;

    class PersistableState : public player_state::SettingsPart<PersistableState>
    {
    public:
        PersistableState() { Reset(); }

        void Reset();

        /// The later gate wins, and then the one with more keys.
        void MergeFromOther(const PersistableState& newest, const PersistableState* last) override;

        /// The friends who have sent a key.
        std::vector<std::string> facebookIds;
        int numberOfKeys = 0;
        DateTime nextPlay;
        int gateIdentifier = -1;
    };

    class IGateDataProvider : public virtual Object
    {
    public:
        virtual Ref<LevelDatabase> GetMainLevelDatabase() const = 0;
        virtual Ref<PersistableState> GetPersistableState() const = 0;
        virtual runtime::ConfigSection<GateConfig> GetConfig() const = 0;
        virtual void SaveUsersettings() = 0;
    };

    static void RegisterTypes(TypeModule& module);

    GateManager(Ref<game::IPlayerState> playerState, Ref<IGateDataProvider> helper);

    LevelProxy GetCurrentGate() const override;
    int GetCurrentGateIndex() const override;
    bool PlayerOnGate() const override { return GetCurrentGate().IsValid(); }
    LevelProxy CurrentGateLevel() const override;
    int CurrentGateKeys() const override { return State()->numberOfKeys; }
    int CurrentFriendsGateKeys() const override { return static_cast<int>(State()->facebookIds.size()); }
    bool CurrentGateComplete() const override { return CurrentGateKeys() >= KeysToUnlock; }
    bool IsUserAlreadyAGateKeyGiver(const std::string& userId) const override;
    bool HasPendingKey() const override { return hasPendingKey; }
    void SetHasPendingKey(bool value) override { hasPendingKey = value; }
    bool AddKey(const std::string& userId) override;
    void UnlockGate() override;
    void UnlockGateWithoutNotification() override { UnlockGate(); }
    void UpdateGate() override;
    void ResetGateState() override;
    void ResetTimer() override;
    int SecondsUntilNextPlay() const override;
    bool NextPlayReady() const override { return SecondsUntilNextPlay() < 0; }
    std::string GetFormattedTimeUntilNextPlay() const override;
    void Developer_SetTimerNow() override { SetWaitingTime(0); }

private:
    Ref<PersistableState> State() const { return helper->GetPersistableState(); }
    void StartNewGate(int gateIndex);
    void StoreGateScore();
    void SetWaitingTime(int seconds);

    Ref<game::IPlayerState> playerState;
    Ref<IGateDataProvider> helper;
    bool hasPendingKey = false;
};

/// Publishes the IGateManager.
foundation::SystemBuilder GateSystemBuilder();

} // namespace fizzmere::level
