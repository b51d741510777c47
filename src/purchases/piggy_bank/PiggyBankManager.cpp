/*
 * Runs the piggy bank: collects coins from play, decides how the bank may be opened and pays it
 * out. Levels and boosters arrive as provider events and add coins; a purchase arrives by product
 * identifier and ends in ClaimOffer or ClaimContent. The saved state belongs to the provider and
 * is changed in place, so a change has to be followed by Save. The current state is not stored but
 * worked out on request from the config, the saved values and the player's progress.
 */
#include "purchases/piggy_bank/PiggyBankManager.h"

#include "analytics/client/IAnalytics.h"
#include "core/types/TypeRegistry.h"
#include "level/data/MainProgressionManager.h"
#include "map/popups/MapPopupManager.h"
#include "purchases/piggy_bank/PiggyBankData.h"
#include "purchases/piggy_bank/PiggyBankPopups.h"
#include "purchases/piggy_bank/PiggyBankProvider.h"
#include "purchases/piggy_bank/PiggyBankPurchaser.h"
#include "purchases/piggy_bank/PiggyBankViewExtensions.h"
#include "purchases/piggy_bank/PiggyBankViews.h"
#include "purchases/store/InAppProduct.h"
#include "ui/views/UIViewManager.h"

#include <algorithm>

namespace fizzmere::purchases::piggy_bank {

void PiggyBankManager::RegisterTypes(TypeModule& module)
{
    RegisterPiggyBankDataTypes(module);
    module.Add<PiggyBankManager::PiggyBankState>("PiggyBankManager.PiggyBankState")
        .Values({{"Inactive", PiggyBankState::Inactive},
                 {"Tutorial", PiggyBankState::Tutorial},
                 {"Locked", PiggyBankState::Locked},
                 {"FreeOpening", PiggyBankState::FreeOpening},
                 {"PaidOpening", PiggyBankState::PaidOpening}});
    RegisterPiggyBankPopupTypes(module);
    RegisterPiggyBankViewTypes(module);
    RegisterPiggyBankProviderTypes(module);
    RegisterPiggyBankViewExtensionTypes(module);
}

PiggyBankManager::PiggyBankManager(Ref<level::IMainProgression> mainProgression, Ref<IPiggyBankProvider> provider,
                                   Weak<ui::UIViewManager> viewManager,
                                   Ref<iap::IPurchaseFlowFactory> purchaseFlowFactory,
                                   Ref<analytics::IAnalytics> analytics)
    : mainProgression(std::move(mainProgression)),
      provider(std::move(provider)),
      viewManager(std::move(viewManager)),
      analytics(std::move(analytics))
{
    // The members are used through this because the parameters of the same names have been moved
    // from.
    this->provider->LevelPlayed.Subscribe(this, &PiggyBankManager::LevelPlayedHandler);
    this->provider->InGameBoosterUsed.Subscribe(this, &PiggyBankManager::InGameBoosterUsedHandler);
    // Without a view manager the bank still works, but a fade no longer gives it a chance to
    // start.
    if (const Ref<ui::UIViewManager> views = this->viewManager.Lock())
        views->OnFadedToBlack.Subscribe(this, &PiggyBankManager::FadedToBlackHandler);
    // The reference back is weak because the manager holds the factory; a strong one would keep
    // both alive forever.
    purchaserFactory = New<PiggyBankPurchaserFactory>(std::move(purchaseFlowFactory), Weak<PiggyBankManager>(this));
    Initialize();
}

void PiggyBankManager::Initialize()
{
    if (Capacity() < Config().initialCapacity)
        SetCapacity(Config().initialCapacity);
    if (IsAvailableOnLevel(mainProgression->GetFarthestUnlockedLevelHumanNumber()) && !IsFeatureStarted())
        StartPiggyBank();
}

void PiggyBankManager::Save()
{
    provider->SavePersistableState();
}

int PiggyBankManager::CollectedCoins() const
{
    return PersistableState()->collectedCoins;
}

void PiggyBankManager::SetCollectedCoins(int value)
{
    // Coins beyond the capacity are lost: 95 plus 10 in a bank of 100 gives 100. The inner max
    // keeps the upper bound from falling below 0, which std::clamp does not allow.
    const Ref<PiggyBankPersistableState> state = PersistableState();
    state->collectedCoins = std::clamp(value, 0, std::max(state->capacity, 0));
    Save();
    ContentUpdated.Raise();
}

int PiggyBankManager::Capacity() const
{
    return PersistableState()->capacity;
}

void PiggyBankManager::SetCapacity(int value)
{
    PersistableState()->capacity = value;
    Save();
    ContentUpdated.Raise();
}

int PiggyBankManager::StartingLevel() const
{
    return PersistableState()->startingLevel;
}

// Does not save, unlike the other setters; StartPiggyBank saves after it.
void PiggyBankManager::SetStartingLevel(int value)
{
    PersistableState()->startingLevel = value;
}

int PiggyBankManager::MaxCapacity() const
{
    return Config().maximumCapacity;
}

int PiggyBankManager::CapacityIncrease() const
{
    return Config().capacityIncrease;
}

int PiggyBankManager::AvailableCapacityIncrease() const
{
    // The last step may be smaller: with a step of 50, a maximum of 200 and a capacity of 180, 20
    // is left.
    return std::min(CapacityIncrease(), MaxCapacity() - Capacity());
}

int PiggyBankManager::FreeOpenInterval() const
{
    return Config().interval;
}

int PiggyBankManager::CoinsRequiredForPaidOpening() const
{
    return Config().coinsRequiredForPaidOpening;
}

float PiggyBankManager::Progress() const
{
    const int capacity = Capacity();
    // Avoids dividing by zero before a capacity has been set.
    return capacity == 0 ? 0.0f : static_cast<float>(CollectedCoins()) / static_cast<float>(capacity);
}

Ref<PiggyBankPersistableState> PiggyBankManager::PersistableState() const
{
    return provider->PersistableState();
}

PiggyBankConfig PiggyBankManager::Config() const
{
    return provider->Config();
}

std::vector<player_state::ItemAmount> PiggyBankManager::GetOfferItems() const
{
    return Config().offerItems;
}

bool PiggyBankManager::IsFeatureStarted() const
{
    return Config().enabled && StartingLevel() > 0;
}

bool PiggyBankManager::IsActive() const
{
    return IsFeatureStarted() && PersistableState()->tutorialShown;
}

bool PiggyBankManager::IsAvailableOnLevel(int levelHumanNumber) const
{
    return levelHumanNumber >= Config().levelRequired;
}

// The first match wins, so the order matters: a due free opening comes before a paid one, and
// neither is offered until the tutorial was shown. Not const, because finding the next free level
// can change the saved state.
PiggyBankManager::PiggyBankState PiggyBankManager::GetCurrentState()
{
    if (!IsFeatureStarted())
        return PiggyBankState::Inactive;
    if (!PersistableState()->tutorialShown)
        return PiggyBankState::Tutorial;
    // With a start at level 10 and an initial interval of 5, the first free opening is due once
    // level 15 is unlocked.
    if (mainProgression->GetFarthestUnlockedLevelHumanNumber() >= GetNextFreeOpenLevelHumanNumber())
        return PiggyBankState::FreeOpening;
    // Reaching the required amount exactly is enough for a paid opening.
    if (CollectedCoins() < CoinsRequiredForPaidOpening())
        return PiggyBankState::Locked;
    return PiggyBankState::PaidOpening;
}

// Not a plain getter: when the player is already past the next free level, it moves the saved
// level forward and saves. Calling it again then gives the same answer until the player passes the
// new level.
int PiggyBankManager::GetNextFreeOpenLevelHumanNumber()
{
    const Ref<PiggyBankPersistableState> state = PersistableState();
    const PiggyBankConfig config = Config();
    if (state->freeOpenLevel < 0)
        return state->startingLevel + config.initialInterval;
    if (state->freeOpenLevel + config.interval >= mainProgression->GetFarthestUnlockedLevelHumanNumber())
        return state->freeOpenLevel + config.interval;
    // With a last opening at 20, an interval of 10, level 34 unlocked and 33 completed, 30 has
    // been passed, so 33 is saved and 43 returned. The max keeps a negative level from being
    // stored, which would mean that no free opening has happened yet.
    const int completed = std::max(mainProgression->GetFarthestCompletedLevelHumanNumber(), 0);
    state->freeOpenLevel = completed;
    Save();
    return completed + config.interval;
}

std::string PiggyBankManager::GetFormattedOpenPrice() const
{
    return provider->GetFormattedOpenPrice();
}

std::string PiggyBankManager::GetFormattedOfferPrice() const
{
    return provider->GetFormattedOfferPrice();
}

Ref<iap::InAppProduct> PiggyBankManager::GetOfferInAppProduct() const
{
    return provider->GetOfferInAppProduct();
}

Ref<iap::InAppProduct> PiggyBankManager::GetBuyOpenInAppProduct() const
{
    return provider->GetBuyOpenInAppProduct();
}

void PiggyBankManager::AddCoins(int coins)
{
    SetCollectedCoins(CollectedCoins() + coins);
}

void PiggyBankManager::StartPiggyBank()
{
    SetStartingLevel(mainProgression->GetFarthestUnlockedLevelHumanNumber());
    Save();
}

// Initialize only looks at the level reached at construction; this catches a player who reaches
// the required level later in the session.
void PiggyBankManager::TryStartFeature()
{
    if (Config().enabled && !IsActive() && IsAvailableOnLevel(mainProgression->GetFarthestUnlockedLevelHumanNumber()))
        StartPiggyBank();
}

void PiggyBankManager::IncreaseCapacity()
{
    // Goes through the setter twice, so ContentUpdated is raised twice: from 180 with a step of 50
    // and a maximum of 200, the capacity reads 230 at the first and 200 at the second.
    SetCapacity(Capacity() + CapacityIncrease());
    SetCapacity(std::min(Capacity(), MaxCapacity()));
}

void PiggyBankManager::ClaimContent(bool paid)
{
    // Taken first, because the steps below change both the capacity and the coins.
    PiggyBankBasicEvent values;
    values.Content = CollectedCoins();
    values.Capacity = Capacity();
    if (paid)
    {
        PiggyBankContentPurchasedEvent event;
        // Assigns only the base part, which is where both values live.
        static_cast<PiggyBankBasicEvent&>(event) = values;
        analytics->LogEvent(event);
        IncreaseCapacity();
    }
    else
    {
        PiggyBankContentClaimedEvent event;
        static_cast<PiggyBankBasicEvent&>(event) = values;
        analytics->LogEvent(event);
        // Stores the level at which the opening was due, not the one the player is on: due at 15
        // and claimed at 18 stores 15, so an interval of 10 makes 25 the next. A paid opening
        // leaves this schedule alone.
        const int reached = GetNextFreeOpenLevelHumanNumber();
        PersistableState()->freeOpenLevel = reached;
        Save();
    }
    // Must come before the reset to 0, or the player would be given nothing.
    provider->GiveContentToPlayer(CollectedCoins());
    SetCollectedCoins(0);
    ResetUnlockVisualsHandled();
}

// Leaves the collected coins in the bank, unlike an opening.
void PiggyBankManager::ClaimOffer()
{
    IncreaseCapacity();
    provider->GiveOfferItemsToPlayer(GetOfferItems());
}

bool PiggyBankManager::IsOfferPurchase(const std::string& productId) const
{
    // The product may be missing, in which case no identifier matches.
    const Ref<iap::InAppProduct> product = GetOfferInAppProduct();
    return product && product->Identifier() == productId;
}

bool PiggyBankManager::IsOpenPurchase(const std::string& productId) const
{
    const Ref<iap::InAppProduct> product = GetBuyOpenInAppProduct();
    return product && product->Identifier() == productId;
}

// An identifier that is neither product is ignored.
void PiggyBankManager::HandleIAPSuccess(const std::string& productId)
{
    if (IsOfferPurchase(productId))
        ClaimOffer();
    else if (IsOpenPurchase(productId))
        ClaimContent(true);
}

void PiggyBankManager::SpawnMapIndicator()
{
    provider->SpawnLevelDotIndicator(GetNextFreeOpenLevelHumanNumber());
}

void PiggyBankManager::TutorialShown()
{
    PersistableState()->tutorialShown = true;
    Save();
}

void PiggyBankManager::ResetUnlockVisualsHandled()
{
    PersistableState()->unlockVisualsHandled = false;
    Save();
}

Routine PiggyBankManager::RunPiggyBankViewController()
{
    co_yield New<PiggyBankViewController>(Weak<PiggyBankManager>(this), viewManager, purchaserFactory);
}

Routine PiggyBankManager::RunPiggyBankTutorialViewController()
{
    co_yield New<PiggyBankTutorialViewController>(Weak<PiggyBankManager>(this), viewManager);
    // Set only once the routine resumes after the tutorial's controller; until then the state
    // stays Tutorial and no coins are collected.
    TutorialShown();
}

Routine PiggyBankManager::RunPiggyBankOfferViewController()
{
    co_yield New<PiggyBankOfferViewController>(Weak<PiggyBankManager>(this), viewManager, purchaserFactory);
}

Routine PiggyBankManager::PanCameraAndDropLevelDotIndicator()
{
    co_yield provider->PanCameraAndDropLevelDotIndicator(GetNextFreeOpenLevelHumanNumber());
}

void PiggyBankManager::LevelPlayedHandler()
{
    if (IsActive())
        AddCoins(Config().coinsPerLevel);
}

void PiggyBankManager::InGameBoosterUsedHandler()
{
    if (IsActive())
        AddCoins(Config().coinsPerBooster);
}

void PiggyBankManager::FadedToBlackHandler()
{
    TryStartFeature();
}

// Accepts just the bank's two products, and nothing once the manager is gone.
bool PiggyBankDeferredPurchases::CanHandlePurchase(const iap::PurchaseEventData& data)
{
    const Ref<PiggyBankManager> bank = manager.Lock();
    return bank && (bank->IsOfferPurchase(data.productIdentifier) || bank->IsOpenPurchase(data.productIdentifier));
}

void PiggyBankDeferredPurchases::GivePurchaseRewards(const iap::PurchaseEventData& data)
{
    // Locked anew, since the weak reference may have expired after CanHandlePurchase.
    if (const Ref<PiggyBankManager> bank = manager.Lock())
        bank->HandleIAPSuccess(data.productIdentifier);
}

} // namespace fizzmere::purchases::piggy_bank
