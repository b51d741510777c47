/*
 * Drives two life displays that share one time format. LifeBar takes its managers on creation,
 * subscribes while enabled, and redraws its number on inventory or unlimited-lives events, while
 * its timer is polled about once a second. LifeButton keeps no state and rewrites both labels on
 * every update.
 */
#include "popups/widgets/LifeBar.h"

#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "engine/time/Time.h"
#include "events/tournament/TournamentManager.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/lives/ILivesManager.h"
#include "player_state/inventory/IInventoryService.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

#include <fmt/format.h>

namespace fizzmere::popups {

using foundation::ManagerRepository;
using namespace player_state;

namespace {
// Set by each bar on creation, so the static pause reaches the one created last.
Weak<LifeBar> currentBar;
}

std::string FormatTimeToNextLife(int seconds)
{
    // Minutes wrap at 60: 4000 seconds is 66 minutes and 40 seconds, and reads 06:40. Zero and
    // negative values give the localized "Full".
    return seconds < 1 ? L::Get("Full") : fmt::format("{:02}:{:02}", seconds / 60 % 60, seconds % 60);
}

void LifeBar::PauseRefreshingLives(bool pause)
{
    if (!currentBar)
        return;
    // The flag is set before the refresh, so unpausing catches up at once with changes missed
    // meanwhile, while pausing makes the refresh return early and the number stays.
    currentBar->pauseRefreshingLives = pause;
    currentBar->RefreshLives();
}

void LifeBar::SetLivesType(InventoryItem value)
{
    livesType = std::move(value);
    // Needs the inventory taken in OnCreated, so the type can't be set before the bar has been
    // created.
    heartSprite->SetSpriteName(inventory->GetItemMetaData(livesType)->iconSpriteName);
    RefreshLives();
}

void LifeBar::RefreshLives()
{
    if (pauseRefreshingLives)
        return;
    // A pause holds back this switch between number and unlimited image as well, but not the
    // timer.
    ShowUnlimited(lives->HasUnlimitedLives());
    ForceChangeDisplayedLifeAmount(inventory->GetAmount(livesType));
}

void LifeBar::ForceChangeDisplayedLifeAmount(int amount)
{
    lifeCounterLabel->SetText(std::to_string(amount));
}

void LifeBar::ShowUnlimited(bool unlimited)
{
    unlimitedLivesImage->SetActive(unlimited);
    lifeCounterLabel->Owner()->SetActive(!unlimited);
}

void LifeBar::OnCreated()
{
    currentBar = this;
    inventory = ManagerRepository::Get<IInventoryService>();
    lives = ManagerRepository::Get<meta::ILivesManager>();
}

void LifeBar::OnEnabled()
{
    // Both subscriptions are keyed by this bar, which is how OnDisabled removes them; the two
    // refreshes below pick up whatever changed while it was disabled.
    inventory->InventoryChanged.Subscribe(this, [this](const ItemChangeInfo& change) { OnInventoryChanged(change); });
    lives->UnlimitedLivesChanged.Subscribe(this, &LifeBar::RefreshLives);
    RefreshTimer();
    RefreshLives();
}

void LifeBar::OnInventoryChanged(const ItemChangeInfo& change)
{
    if (change.item == livesType.value)
        RefreshLives();
}

void LifeBar::OnDisabled()
{
    // Either manager may be gone by the time the bar is disabled, hence the checks.
    if (inventory)
        inventory->InventoryChanged.UnsubscribeAll(this);
    if (lives)
        lives->UnlimitedLivesChanged.UnsubscribeAll(this);
}

void LifeBar::Update()
{
    if (Time::GameTime() < nextUpdateTimeStamp)
        return;
    nextUpdateTimeStamp = Time::GameTime() + 1;
    RefreshTimer();
}

void LifeBar::RefreshTimer()
{
    const int unlimited = lives->GetTimeLeftForInfiniteLives();
    // Unlimited time takes precedence, and the regeneration time counts as 0 while it runs.
    const int regeneration = unlimited > 0 ? 0 : SecondsToNextLife();
    // Full lives leave the text as it is, second after second, and so it is not written again.
    const std::pair shown{unlimited, regeneration};
    // The stored pair starts empty, so the first call writes the text even when both times are 0.
    if (shownTimer == shown)
        return;
    shownTimer = shown;
    // Hours don't wrap here: 93784 seconds reads 26:03:04.
    if (unlimited > 0)
        return timeCounterLabel->SetText(
            fmt::format("{:02}:{:02}:{:02}", unlimited / 3600, unlimited / 60 % 60, unlimited % 60));
    timeCounterLabel->SetText(FormatTimeToNextLife(regeneration));
}

int LifeBar::SecondsToNextLife() const
{
    if (livesType == InventoryItem::TournamentLife)
    {
        // Without a tournament manager the wait is 0, which the timer shows as "Full".
        const Ref<events::TournamentManager> tournaments = events::TournamentManager::Instance();
        return tournaments ? tournaments->GetSecondsUntilLifeHasRegenerated() : 0;
    }
    return lives->GetRegenerationTimeLeft();
}

void LifeBar::Describe(TypeBuilder<LifeBar>& type)
{
    type.Name("LifeBar")
        .Base<Component>()
        .Field("lifeCounterLabel", &LifeBar::lifeCounterLabel)
        .Field("unlimitedLivesImage", &LifeBar::unlimitedLivesImage)
        .Field("timeCounterLabel", &LifeBar::timeCounterLabel)
        .Field("heartSprite", &LifeBar::heartSprite);
}

void LifeButton::Update()
{
    lifeCounterLabel->SetText(
        std::to_string(ManagerRepository::Get<IInventoryService>()->GetAmount(InventoryItem::Life)));
    timeCounterLabel->SetText(
        FormatTimeToNextLife(ManagerRepository::Get<meta::ILivesManager>()->GetRegenerationTimeLeft()));
}

void LifeButton::Describe(TypeBuilder<LifeButton>& type)
{
    type.Name("LifeButton")
        .Base<Component>()
        .Field("lifeCounterLabel", &LifeButton::lifeCounterLabel)
        .Field("timeCounterLabel", &LifeButton::timeCounterLabel);
}

} // namespace fizzmere::popups
