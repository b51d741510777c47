#pragma once

#include "engine/scene/Component.h"
#include "foundation/fibers/Fiber.h"
#include "purchases/piggy_bank/PiggyBankManager.h"

namespace fizzmere::board {
class LevelSession;
}

namespace fizzmere::player_state {
class IInventoryManager;
class IShopManager;
class IUserSettings;
} // namespace fizzmere::player_state

namespace fizzmere::runtime {
template <class T>
class IConfigGetter;
}

namespace fizzmere::purchases::iap {
class IProducts;
}

namespace fizzmere::purchases::piggy_bank {

/// Follows the level session being played and tells of its finished attempts and its boosters. One session at a time.
class PiggyBankSessionController final : public Object
{
public:
    Event<> SessionLevelPlayed;
    Event<> SessionInGameBoosterUsed;

    /// Drops the session followed before; registering the same one again after a retry keeps one set of handlers.
    void RegisterLevelSession(Ref<board::LevelSession> session);
    void RemoveLevelSession(const Ref<board::LevelSession>& session);
    void GameSessionEnded();

private:
    void OnStateChanged(board::LevelSession& session);
    void OnEnded(board::LevelSession& session);
    void OnInGameBoosterUsed();

    Weak<board::LevelSession> currentSession;
    /// An attempt counts once, however often its end state is set again.
    bool attemptCounted = false;
};

/// Places the bank's marker on the dot of the next free-opening level of the shown main map, and drops it there.
class PiggyBankLevelDotSpawner final : public Object
{
public:
    static constexpr std::string_view TemplatePath = "PiggyBank/PiggyBankLevelDotIndicator";
    static constexpr float DROP_DISTANCE = 500;
    static constexpr float DROP_TIME = 0.5f;
    static constexpr float PAN_TIME = 2.0f;
    /// How far in front of its dot the marker sits.
    static constexpr float DEPTH_OFFSET = 25;

    explicit PiggyBankLevelDotSpawner(Ref<level::IMainProgression> mainProgression)
        : mainProgression(std::move(mainProgression))
    {}

    /// False when the marker is hidden: its level is not playable yet, or no main map is shown.
    bool SpawnAndPlaceLevelDotIndicator();
    /// Ends at once when the marker cannot be placed.
    Routine PanCameraAndDropLevelDotIndicator();

    /// The map dot of the next free-opening level, gates counted as dots.
    int CalculateNextLevelIndex() const;

private:
    bool IsLevelDotInstantiated() const { return static_cast<bool>(levelDotIndicator); }
    bool InstantiateLevelDot();
    bool PlaceLevelDot();

    Ref<level::IMainProgression> mainProgression;
    Weak<SceneObject> levelDotIndicator;
};

/// The game's side of the bank: its saved record, configuration, goods, store products and map marker.
class PiggyBankProvider final : public IPiggyBankProvider
{
public:
    static constexpr std::string_view ANALYTICS_COINS_COLLECTED = "PiggyBankCollected";
    static constexpr std::string_view ANALYTICS_OFFER_COLLECTED = "PiggyBankOffer";

    struct Dependencies
    {
        Ref<player_state::IShopManager> shop;
        Ref<iap::IProducts> products;
        Ref<player_state::IUserSettings> userSettings;
        Ref<runtime::IConfigGetter<PiggyBankConfig>> config;
        Ref<player_state::IInventoryManager> inventory;
        Ref<PiggyBankSessionController> sessionController;
        Ref<level::IMainProgression> mainProgression;
    };

    explicit PiggyBankProvider(Dependencies dependencies);

    Ref<PiggyBankPersistableState> PersistableState() const override;
    PiggyBankConfig Config() const override;
    void SavePersistableState() override;
    void GiveContentToPlayer(int content) override;
    /// Skips negative amounts, which the inventory refuses.
    void GiveOfferItemsToPlayer(std::vector<player_state::ItemAmount> items) override;
    void SpawnLevelDotIndicator(int nextFreeOpeningHumanNumber) override;
    std::string GetFormattedOpenPrice() const override;
    std::string GetFormattedOfferPrice() const override;
    Ref<iap::InAppProduct> GetOfferInAppProduct() const override;
    Ref<iap::InAppProduct> GetBuyOpenInAppProduct() const override;
    Routine PanCameraAndDropLevelDotIndicator(int nextFreeOpeningHumanNumber) override;

    const Ref<PiggyBankLevelDotSpawner>& Spawner() const { return spawner; }

private:
    std::string FormattedPrice(const std::string& shopItem) const;
    Ref<iap::InAppProduct> Product(const std::string& shopItem) const;

    Dependencies with;
    Ref<PiggyBankLevelDotSpawner> spawner;
};

void RegisterPiggyBankProviderTypes(TypeModule& module);

} // namespace fizzmere::purchases::piggy_bank
