/*
 * Runs the buttons laid over the main map and opens the views behind them. Appearing fetches the
 * two overlays, makes the side buttons and starts following the compatibility status; disappearing
 * destroys those buttons and stops following. Focus is handled apart: gaining it places the
 * overlays and sets their click handlers, losing it clears the handlers. Some clicks first check
 * progress or lives to choose which view to show, if one is shown.
 */
#include "map/MainMapButtonsView.h"

#include "core/types/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "events/level_dash/LevelDashMapButton.h"
#include "events/tournament/TournamentManager.h"
#include "events/tournament/views/TournamentMapView.h"
#include "events/tournament/views/TournamentNoticeViews.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/data/MainProgressionManager.h"
#include "map/side_buttons/SideButtonsArea.h"
#include "meta/daily_quests/DailyQuestConfig.h"
#include "meta/daily_quests/DailyQuestNoticeViews.h"
#include "meta/daily_quests/DailyQuestView.h"
#include "player_state/inventory/InventoryManager.h"
#include "player_state/sync/CompatibilityHandler.h"
#include "player_state/sync/IncompatibilityWidget.h"
#include "popups/lives/NoMoreLivesView.h"
#include "popups/settings/SettingsView.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/LivesOverlay.h"
#include "purchases/shop/ShopViewController.h"
#include "runtime/configuration/ConfigGetter.h"
#include "runtime/system_info/SystemInfo.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::map {

using namespace player_state;
using foundation::ManagerRepository;

namespace {

constexpr Vector3 OverlayPosition{0, 0, -100};

} // namespace

void MainMapButtonsView::Describe(TypeBuilder<MainMapButtonsView>& type)
{
    type.Name("MainMapButtonsView")
        .Base<UIView>()
        .Method("ClickedSettings", &MainMapButtonsView::ClickedSettings)
        .Method("ClickedTournament", &MainMapButtonsView::ClickedTournament)
        .Method("DailyQuestClicked", &MainMapButtonsView::DailyQuestClicked)
        .Field("incompatibilityWidgetPivot", &MainMapButtonsView::incompatibilityWidgetPivot)
        .Field("buttonsArea", &MainMapButtonsView::buttonsArea)
        .Field("sideButtons", &MainMapButtonsView::sideButtons)
        .Field("levelDashButton", &MainMapButtonsView::levelDashButton);
}

void MainMapButtonsView::OnEnabled()
{
    UIView::OnEnabled();
    // Init runs from here and again from ViewLoad, so it has to bear being called more than once.
    if (buttonsArea)
        buttonsArea->Init();
}

void MainMapButtonsView::ViewLoad(const ui::ViewParameters&)
{
    buttonsArea->Init();
}

void MainMapButtonsView::ViewWillAppear()
{
    currencyOverlay = ObtainOverlay<popups::CurrencyOverlay>();
    livesOverlay = ObtainOverlay<popups::LivesOverlay>();
    livesOverlay->ChangeLivesType(InventoryItem::Life);
    AddSideButtons();
    if (levelDashButton)
        levelDashButtonHandler = New<events::LevelDashMapButtonHandler>(buttonsArea, levelDashButton.Get());
    // The handler holds a bare pointer to this view, so ViewDidDisappear has to unsubscribe it.
    ManagerRepository::Get<IUserSettingsStatus>()->CompatibilityStatusUpdated.Subscribe(
        this, [this](const CompatibilityStatus&) { ApplyCompatibilityStatus(); });
    // Applied at once as well, so that the widget does not wait for the next update.
    ApplyCompatibilityStatus();
}

void MainMapButtonsView::ViewDidDisappear()
{
    // The list is emptied as it is read, so the next appearance starts without old buttons and
    // none is destroyed twice.
    for (const Weak<SceneObject>& button : std::exchange(instantiatedSideButtons, {}))
        if (button)
            buttonsArea->Destroy(button, false);
    // The local reference keeps the handler alive after the member is cleared, since its button
    // list is still needed once it is disposed.
    if (const Ref<events::LevelDashMapButtonHandler> handler = std::exchange(levelDashButtonHandler, nullptr))
    {
        handler->Dispose();
        for (const Weak<SceneObject>& button : handler->CreatedButtons())
            if (button)
                buttonsArea->Destroy(button, false);
    }
    ManagerRepository::Get<IUserSettingsStatus>()->CompatibilityStatusUpdated.UnsubscribeAll(this);
}

void MainMapButtonsView::ViewGotFocus()
{
    // Tried again here in case the overlay fetched on appearing is gone.
    if (!currencyOverlay)
        currencyOverlay = ObtainOverlay<popups::CurrencyOverlay>();
    if (currencyOverlay)
    {
        currencyOverlay->Owner()->SetLocalPosition(OverlayPosition);
        currencyOverlay->OnCoinButtonClicked = purchases::ShopViewController::Open;
    }
    if (livesOverlay)
    {
        // The callback holds the view weakly, so a click after the view is gone does nothing.
        livesOverlay->OnLifeButtonClicked = [view = Weak<MainMapButtonsView>(this)] {
            if (view)
                view->ClickedLivesOverlay();
        };
        livesOverlay->Owner()->SetLocalPosition(OverlayPosition);
    }
}

void MainMapButtonsView::ViewLostFocus()
{
    // Without this, clicks on the overlays would still open the shop or the lives view from here
    // while the map has no focus.
    if (currencyOverlay)
        currencyOverlay->OnCoinButtonClicked = nullptr;
    if (livesOverlay)
        livesOverlay->OnLifeButtonClicked = nullptr;
}

void MainMapButtonsView::ClickedSettings()
{
    ui::UIViewManager::Instance()->ShowView<popups::SettingsView>();
}

void MainMapButtonsView::ClickedTournament()
{
    const auto tournaments = events::TournamentManager::Instance();
    // A missing tournament manager counts as locked.
    if (tournaments && tournaments->IsTournamentRankUnlocked(events::TournamentRank::Bronze))
        ui::UIViewManager::Instance()->FadeAndSwitchView<events::TournamentMapView>();
    else
        ui::UIViewManager::Instance()->ShowView<events::TournamentLockedView>();
}

void MainMapButtonsView::DailyQuestClicked()
{
    const auto config = ManagerRepository::Get<runtime::IConfigurationGetterFactory>()
                            ->GetConfiguration<meta::DailyQuestConfig>()
                            ->Get();
    const int farthest = ManagerRepository::Get<level::IMainProgression>()->GetFarthestUnlockedLevelHumanNumber();
    // The required level itself is enough: with a requirement of 20, 19 shows the locked view and
    // 20 the quests.
    if (farthest < config->levelRequiredForDailyQuests)
        ui::UIViewManager::Instance()->ShowView<meta::DailyQuestLockedView>();
    else
        ui::UIViewManager::Instance()->ShowView<meta::DailyQuestView>();
}

void MainMapButtonsView::ClickedLivesOverlay()
{
    // With a life left the click does nothing.
    if (InventoryManager::Instance()->Lives() < 1)
        ui::UIViewManager::Instance()->ShowView<popups::NoMoreLivesView>();
}

void MainMapButtonsView::AddSideButtons()
{
    for (const Ref<SideMapButton>& buttonTemplate : sideButtons)
    {
        const Weak<SideMapButton> button = Instantiate(buttonTemplate, buttonsArea->Owner());
        // Remembered so that ViewDidDisappear can destroy it.
        instantiatedSideButtons.push_back(button->Owner());
        // The check captures the button weakly and answers false once it is gone, so the area can
        // go on asking without touching a dead object.
        buttonsArea->InitButton(
            button->Owner(), button->Side(), ui::GetElementSize(*button->Owner()), nullptr,
            [button](const Ref<Object>& data) { return button && button->VisibilityChecker(data); });
    }
}

// Keeps at most one widget, present while synchronization is off. Off without a widget makes one,
// off with a widget changes nothing, and on removes it. ViewDidDisappear leaves the widget alone,
// so a later appearance can find it still there.
void MainMapButtonsView::ApplyCompatibilityStatus()
{
    const CompatibilityStatus status = ManagerRepository::Get<IUserSettingsStatus>()->GetCompatibilityStatus();
    if (status.IsSynchronizationEnabled() && incompatibilityWidget)
        std::exchange(incompatibilityWidget, {})->Destroy();
    if (status.IsSynchronizationEnabled() || incompatibilityWidget)
        return;

    const auto widget = Instantiate(Resources::Require<IncompatibilityWidget>("UserSettings/IncompatibilityWidget"),
                                    incompatibilityWidgetPivot);
    widget->Owner()->SetLocalPosition({});
    incompatibilityWidget = widget->Owner();
    incompatibilityWidget->SetLayerRecursively(Owner()->Layer());
    widget->Initialize(status, ManagerRepository::Get<runtime::ISystemInfo>()->GetVersionName());
}

} // namespace fizzmere::map
