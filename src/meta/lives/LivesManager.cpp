/*
 * Applies the rules of lives by reacting to other services. Account events move the regeneration
 * maximum, and purchases refill lives or add unlimited time. Unlimited lives arrive as an
 * inventory amount in seconds; the inventory handler turns that amount into a timer of the
 * unlimited items service and takes it out of the inventory again. The questions about time left
 * and running out are answered from those services, so no count or clock is kept here.
 */
#include "meta/lives/LivesManager.h"

#include "accounts/account/IAccount.h"
#include "core/text/Numbers.h"
#include "core/types/TypeRegistry.h"
#include "events/tournament/TournamentConfig.h"
#include "foundation/boot/SystemBuilder.h"
#include "level/data/MainProgressionManager.h"
#include "player_state/inventory/RegenerationItemService.h"
#include "player_state/inventory/UnlimitedItemsService.h"
#include "player_state/timers/Timer.h"
#include "popups/lives/LivesPanels.h"
#include "purchases/core/GameItemConsumers.h"
#include "purchases/core/Shop.h"
#include "runtime/prefs/LocalStorageJSONObject.h"
#include "runtime/prefs/VelmoraPlayerPrefs.h"
#include "ui/views/UIViewManager.h"

#include <algorithm>

namespace fizzmere::meta {

using namespace player_state;

namespace {

/// An amount of "UnlimitedLives" that stands for the configured duration.
constexpr int configuredDuration = -1;

struct LivesPersistable
{
    // Set after the refill at the first login, which limits that refill to one.
    bool hasConnectedPreviously = false;
};

/// The maximum that older versions stored; 0 when there is none.
int LegacyMaximum()
{
    // Text that is not a number also gives 0, which then loses against the configured maximum.
    return TryParse<int>(New<runtime::PlayerPrefsSignedString>("", "LastKnownMaxLives")->Load()).value_or(0);
}

// Ends only when the view has closed, so whatever runs this routine is held up until then.
Routine ShowUnlimitedLivesOffer()
{
    co_yield ui::UIViewManager::Instance()->ShowView<popups::UnlimitedLivesView>()->WaitForClose();
}

} // namespace

LivesManager::LivesManager(Services dependencies) : services(std::move(dependencies))
{
    // Life is registered before the handlers below exist, as they change the maximum of an item
    // the service must already know. The start value may be the legacy maximum; the handlers set
    // configured values only.
    services.regeneration->Register(InventoryItem::Life, LifeRegenerationMaxCount(),
                                    TimeSpan::FromSeconds(services.livesConfig->Get()->lifeRegenerationTime));

    services.account->LoggedIn.Subscribe(this, &LivesManager::OnLoggedIn);
    services.account->LoggedOut.Subscribe(this,
                                          [this] { SetMaximum(services.livesConfig->Get()->notLoggedInMaxlives); });
    // Asks for the login state again, since a sync by itself does not say which of the two maxima
    // applies.
    services.account->FriendsAndSettingsSynced.Subscribe(this, [this] { SetMaximum(ConfiguredMaximum()); });
    services.gameItems->FizzmereGameItemBought.Subscribe(this, &LivesManager::OnGameItemBought);
    services.inventory->InventoryChanged.Subscribe(this, &LivesManager::ConvertUnlimitedLives);

    MoveLegacyTimer();
    // The service reports other items too, so the name is compared. This covers the end of
    // unlimited lives; their start and extension are raised by ConvertUnlimitedLives.
    services.unlimitedItems->UnlimitedItemExpired.Subscribe(this, [this](const std::string& item) {
        if (item == InventoryItem::UnlimitedLives.value)
            UnlimitedLivesChanged.Raise();
    });
}

// Carries the remaining time over to the key that the unlimited items service uses: 1800 seconds
// left on the old timer become a new timer of 1800. The old one is then removed, so the next start
// finds none and does nothing.
void LivesManager::MoveLegacyTimer()
{
    const Ref<ITimer> old = services.timeTracker->GetTimer("InfiniteLivesTimeStamp");
    if (!old)
        return;
    services.timeTracker->AddTimer(UnlimitedItemsService::TimerKey(InventoryItem::UnlimitedLives),
                                   old->GetTimeLeftInSeconds());
    services.timeTracker->RemoveTimer(old);
}

int LivesManager::ConfiguredMaximum() const
{
    const auto config = services.livesConfig->Get();
    return services.account->IsUserLoggedIn() ? config->loggedInMaxlives : config->notLoggedInMaxlives;
}

int LivesManager::LifeRegenerationMaxCount() const
{
    // A higher maximum from before is kept: a stored 8 against a configured 5 gives 8, and with
    // nothing stored the result is 5.
    return std::max(LegacyMaximum(), ConfiguredMaximum());
}

bool LivesManager::IsOutOfLives() const
{
    return !HasUnlimitedLives() && services.inventory->GetAmount(InventoryItem::Life) < 1;
}

void LivesManager::UseLifeIfNotUnlimited(const std::string&)
{
    // During unlimited lives nothing is spent, and so nothing needs writing.
    if (HasUnlimitedLives())
        return;
    services.shop->Spend(purchases::InventoryGameItemConsumer::AmountOf(InventoryItem::Life, 1),
                         {.sourceCategory = "LevelFailed"});
    // At once: a kill in the next moment must not give the life back.
    runtime::VelmoraPlayerPrefs::WriteNow();
}

int LivesManager::GetTimeLeftForInfiniteLives() const
{
    // The cast drops any fraction, and HasUnlimitedLives turns false as soon as this reads 0.
    return static_cast<int>(services.unlimitedItems->GetTimeLeft(InventoryItem::UnlimitedLives).TotalSeconds());
}

int LivesManager::GetRegenerationTimeLeft() const
{
    return static_cast<int>(services.regeneration->GetTimeLeft(InventoryItem::Life).TotalSeconds());
}

// Only adds the offer to the flow, which decides when it runs. The required level itself already
// qualifies.
void LivesManager::TryShowPopup(int, map::PopupFlow& popupFlow)
{
    const int requiredLevel = services.livesConfig->Get()->levelRequiredForInfiniteLivesPopup;
    if (!HasUnlimitedLives() && services.progression->GetFarthestUnlockedLevelHumanNumber() >= requiredLevel)
        popupFlow.AddPopup(ShowUnlimitedLivesOffer());
}

// Changes the limit for regeneration only; lives are handed out by FillAllLives.
void LivesManager::SetMaximum(int maximum)
{
    services.regeneration->SetMaxItems(InventoryItem::Life, maximum);
}

void LivesManager::OnLoggedIn()
{
    // Comes before the early return, because the higher maximum applies at every login, while the
    // refill below happens only at the first.
    SetMaximum(services.livesConfig->Get()->loggedInMaxlives);

    const auto record = runtime::SignedRecord<LivesPersistable>("", "livesManagerHasConnectedFacebookPrev");
    if (record->Load().hasConnectedPreviously)
        return;
    FillAllLives(std::nullopt);
    record->Save({.hasConnectedPreviously = true});
}

// Tops up and never takes away: with a target of 5, a player holding 2 gets 3, and one holding 7
// keeps them. Tournament lives are filled along with the normal ones.
void LivesManager::FillAllLives(const AnalyticsTag& tag)
{
    const auto fill = [&](const InventoryItem& item, int target) {
        if (const int held = services.inventory->GetAmount(item); held < target)
            services.inventory->Add(item, target - held, tag);
    };
    fill(InventoryItem::Life, ConfiguredMaximum());
    fill(InventoryItem::TournamentLife, services.tournamentConfig->Get()->lifeRegenerationMaxCount);
}

void LivesManager::OnGameItemBought(const std::string& itemId)
{
    // Extra lives are filled directly. Unlimited lives are only added to the inventory, as
    // seconds; the resulting change brings them to ConvertUnlimitedLives, which starts the timer.
    if (itemId == purchases::FizzmereGameItems::ExtraLives)
        FillAllLives(std::nullopt);
    else if (itemId == purchases::FizzmereGameItems::UnlimitedLives)
        services.inventory->Add(InventoryItem::UnlimitedLives,
                                services.livesConfig->Get()->infiniteLivesDurationInSeconds, "coin pack purchase");
}

// Example: 3600 arrive in an empty slot. Held and change are both 3600, so lives are filled, the
// timer gets 3600 seconds and 3600 are consumed. That raises a change of -3600, which ends at the
// test for arrivals.
void LivesManager::ConvertUnlimitedLives(const ItemChangeInfo& change)
{
    if (change.item != InventoryItem::UnlimitedLives.value)
        return;

    // Only what has just arrived counts. Taking it out again is a decrease, and so is not converted in its turn.
    const int held = services.inventory->GetAmount(change.item);
    // A held amount of -1 is a marker, not a number of seconds. It must be recognized apart from
    // the arrivals, since the minimum below is then negative.
    const bool isConfigured = held == configuredDuration;
    // No more than what is still held can be converted: a change of 600 with 400 left counts as
    // 400.
    const int arrived = std::min(change.changeByAmount, held);
    if (arrived <= 0 && !isConfigured)
        return;

    // The lives added here raise inventory changes of their own, which end at the item check
    // above.
    FillAllLives("unlimited lives");
    const int seconds = isConfigured ? services.livesConfig->Get()->infiniteLivesDurationInSeconds : arrived;
    services.unlimitedItems->Add(change.item, TimeSpan::FromSeconds(seconds), change.productOrCause,
                                 change.purchaseSessionId.value_or(""), change.transactionId.value_or(""));
    // Raised once the time has been added, so that listeners asking for the time left get the new
    // value.
    UnlimitedLivesChanged.Raise();

    // The marker is cleared by setting 0, as there is no positive amount to consume. Going from -1
    // to 0 is a change of +1, but with 0 held the minimum is 0, so it is not converted.
    if (isConfigured)
        services.inventory->Set(change.item, 0, change.productOrCause);
    else
        services.inventory->Consume(change.item, arrived, change.productOrCause);
}

void LivesManager::RegisterTypes(TypeModule& module)
{
    module.Add<LivesManager>("LivesManager");
    // With another key the stored flag would not be found, and the next login would refill the
    // lives again.
    module.Add<LivesPersistable>("LivesManager.LivesPersistable")
        .Json("hcp", &LivesPersistable::hasConnectedPreviously);
    module.Add<LivesConfig>("LivesConfig")
        .Attributes(runtime::ConfigProviderAttribute{"LivesConfig"})
        .Json("LifeRegenerationTime", &LivesConfig::lifeRegenerationTime)
        .Json("InfiniteLivesDurationInSeconds", &LivesConfig::infiniteLivesDurationInSeconds)
        .Json("InfiniteLivesPopupInterval", &LivesConfig::infiniteLivesPopupInterval)
        .Json("LevelRequiredForInfiniteLivesPopup", &LivesConfig::levelRequiredForInfiniteLivesPopup)
        .Json("MinSecondsBetweenShowSendLivesAtStart", &LivesConfig::minSecondsBetweenShowSendLivesAtStart)
        .Json("NotLoggedInMaxlives", &LivesConfig::notLoggedInMaxlives)
        .Json("LoggedInMaxlives", &LivesConfig::loggedInMaxlives);
}

foundation::SystemBuilder LivesSystemBuilder()
{
    return [](Ref<accounts::IAccount> account, Ref<IInventoryService> inventory,
              Ref<runtime::IConfigurationGetterFactory> configurations, Ref<IRegenerationItemService> regeneration,
              Ref<IUnlimitedItemsService> unlimitedItems, Ref<ITimeTracker> timeTracker,
              Ref<level::IMainProgression> progression, Ref<map::IMapPopupManager> mapPopups,
              Ref<purchases::IShop> shop, Ref<purchases::IFizzmereGameItemConsumer> gameItems) {
        const auto lives = New<LivesManager>(
            LivesManager::Services{account, inventory, configurations->GetConfiguration<LivesConfig>(),
                                   configurations->GetConfiguration<events::TournamentConfig>(), regeneration,
                                   unlimitedItems, timeTracker, progression, shop, gameItems});
        // Registered as the concrete object, because TryShowPopup is not part of ILivesManager,
        // the interface published below.
        mapPopups->RegisterPopupObject(lives);
        return foundation::Publish<ILivesManager>(lives);
    };
}

} // namespace fizzmere::meta
