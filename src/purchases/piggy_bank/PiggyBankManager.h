#pragma once

#include "core/object/Event.h"
#include "core/routine/Routine.h"
#include "player_state/inventory/ItemAmount.h"
#include "purchases/store/ActivePurchaseContracts.h"

#include <cstdint>
#include <string>
#include <vector>

// Runs the piggy bank, which fills with coins as the player wins and is opened by a purchase.

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::analytics {
class IAnalytics;
}

namespace fizzmere::level {
class IMainProgression;
}

namespace fizzmere::map {
class IMapPopupManager;
}

namespace fizzmere::ui {
class UIViewManager;
}

namespace fizzmere::purchases::iap {
class IPurchaseFlowFactory;
class InAppProduct;
} // namespace fizzmere::purchases::iap

namespace fizzmere::purchases::piggy_bank {

struct PiggyBankConfig;
class PiggyBankPersistableState;
class PiggyBankPurchaserFactory;

/// What the bank needs of the game.
class IPiggyBankProvider : public virtual Object
{
public:
    /// Once for each level attempt that ends won or failed.
    Event<> LevelPlayed;
    /// For each in-game booster spent from the inventory.
    Event<> InGameBoosterUsed;

    /// The live record of the user settings; read it anew each time.
    virtual Ref<PiggyBankPersistableState> PersistableState() const = 0;
    /// The current configuration; a default record without one.
    virtual PiggyBankConfig Config() const = 0;
    virtual void SavePersistableState() = 0;
    virtual void GiveContentToPlayer(int content) = 0;
    virtual void GiveOfferItemsToPlayer(std::vector<player_state::ItemAmount> items) = 0;
    virtual void SpawnLevelDotIndicator(int nextFreeOpeningHumanNumber) = 0;
    virtual std::string GetFormattedOpenPrice() const = 0;
    virtual std::string GetFormattedOfferPrice() const = 0;
    /// Empty when the store has no such product.
    virtual Ref<iap::InAppProduct> GetOfferInAppProduct() const = 0;
    virtual Ref<iap::InAppProduct> GetBuyOpenInAppProduct() const = 0;
    virtual Routine PanCameraAndDropLevelDotIndicator(int nextFreeOpeningHumanNumber) = 0;
};

/// The coin bank that fills while the player plays and opens for free at set levels or for money. It keeps nothing
/// of its own: every value is read from the saved record or the configuration at the moment it is needed.
class PiggyBankManager : public Object
{
public:
    enum class PiggyBankState : std::int32_t
    {
        Inactive = 0,
        Tutorial = 1,
        Locked = 2,
        FreeOpening = 3,
        PaidOpening = 4,
    };

    Event<> ContentUpdated;

    PiggyBankManager(Ref<level::IMainProgression> mainProgression, Ref<IPiggyBankProvider> provider,
                     Weak<ui::UIViewManager> viewManager, Ref<iap::IPurchaseFlowFactory> purchaseFlowFactory,
                     Ref<analytics::IAnalytics> analytics);

    static void RegisterTypes(TypeModule& module);

    int CollectedCoins() const;
    void SetCollectedCoins(int value);
    int Capacity() const;
    void SetCapacity(int value);
    int StartingLevel() const;
    void SetStartingLevel(int value);
    int MaxCapacity() const;
    int CapacityIncrease() const;
    /// What a paid opening would still add before the maximum.
    int AvailableCapacityIncrease() const;
    int FreeOpenInterval() const;
    int CoinsRequiredForPaidOpening() const;
    /// 0 at capacity 0.
    float Progress() const;
    Ref<PiggyBankPersistableState> PersistableState() const;
    PiggyBankConfig Config() const;
    const Ref<IPiggyBankProvider>& PiggyBankProvider() const { return provider; }
    std::vector<player_state::ItemAmount> GetOfferItems() const;

    bool IsFeatureStarted() const;
    /// Started, and its tutorial has been shown: only then does it collect.
    bool IsActive() const;
    bool IsAvailableOnLevel(int levelHumanNumber) const;
    /// May save the record, when the player has gone past a free opening.
    PiggyBankState GetCurrentState();
    /// Drops a missed later free opening and counts on from the farthest completed level.
    int GetNextFreeOpenLevelHumanNumber();
    std::string GetFormattedOpenPrice() const;
    std::string GetFormattedOfferPrice() const;
    Ref<iap::InAppProduct> GetOfferInAppProduct() const;
    Ref<iap::InAppProduct> GetBuyOpenInAppProduct() const;

    void AddCoins(int coins);
    void StartPiggyBank();
    void TryStartFeature();
    void IncreaseCapacity();
    /// Gives the coins held and empties the bank; a free opening also moves the next free level on.
    void ClaimContent(bool paid);
    void ClaimOffer();
    /// Grants the paid opening or the offer that the product id names; nothing for another id.
    void HandleIAPSuccess(const std::string& productId);
    bool IsOfferPurchase(const std::string& productId) const;
    bool IsOpenPurchase(const std::string& productId) const;
    void SpawnMapIndicator();
    void TutorialShown();
    void ResetUnlockVisualsHandled();

    Routine RunPiggyBankViewController();
    /// Marks the tutorial as shown once its view has closed.
    Routine RunPiggyBankTutorialViewController();
    Routine RunPiggyBankOfferViewController();
    Routine PanCameraAndDropLevelDotIndicator();

private:
    void Initialize();
    void LevelPlayedHandler();
    void InGameBoosterUsedHandler();
    void FadedToBlackHandler();
    void Save();

    Ref<level::IMainProgression> mainProgression;
    Ref<IPiggyBankProvider> provider;
    Weak<ui::UIViewManager> viewManager;
    Ref<analytics::IAnalytics> analytics;
    Ref<PiggyBankPurchaserFactory> purchaserFactory;
};

class IPiggyBankSystem : public virtual Object
{
public:
    virtual Ref<PiggyBankManager> Manager() const = 0;
};

class PiggyBankSystem final : public IPiggyBankSystem
{
public:
    explicit PiggyBankSystem(Ref<PiggyBankManager> manager) : manager(std::move(manager)) {}
    Ref<PiggyBankManager> Manager() const override { return manager; }

private:
    Ref<PiggyBankManager> manager;
};

/// Grants the bank's two store products when the store delivers them outside the purchase that asked for them: after
/// its view closed, its routine ended or the game was killed in the store's dialog.
class PiggyBankDeferredPurchases final : public iap::IDeferredPurchaseObserver
{
public:
    explicit PiggyBankDeferredPurchases(Weak<PiggyBankManager> manager) : manager(std::move(manager)) {}

    bool CanHandlePurchase(const iap::PurchaseEventData& data) override;
    void GivePurchaseRewards(const iap::PurchaseEventData& data) override;

private:
    Weak<PiggyBankManager> manager;
};

} // namespace fizzmere::purchases::piggy_bank
