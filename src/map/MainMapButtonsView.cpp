#include "map/MainMapButtonsView.h"

#include "core/types/TypeBuilder.h"
#include "engine/resources/Resources.h"
#include "foundation/boot/ManagerRepository.h"
#include "player_state/sync/CompatibilityHandler.h"
#include "player_state/sync/IncompatibilityWidget.h"
#include "popups/settings/SettingsView.h"
#include "popups/widgets/CurrencyOverlay.h"
#include "popups/widgets/LivesOverlay.h"
#include "runtime/system_info/SystemInfo.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::map {

using namespace player_state;
using foundation::ManagerRepository;

void MainMapButtonsView::Describe(TypeBuilder<MainMapButtonsView>& type)
{
    type.Name("MainMapButtonsView")
        .Base<UIView>()
        .Method("SettingsClicked", &MainMapButtonsView::SettingsClicked)
        .Field("incompatibilityWidgetPivot", &MainMapButtonsView::incompatibilityWidgetPivot);
}

void MainMapButtonsView::ViewWillAppear()
{
    // TODO(coin-shop): a tap on the coin counter opens the shop.
    ObtainOverlay<popups::CurrencyOverlay>();
    ObtainOverlay<popups::LivesOverlay>()->ChangeLivesType(InventoryItem::Life);
    // TODO(map-buttons): the side buttons.
    ManagerRepository::Get<IUserSettingsStatus>()->CompatibilityStatusUpdated.Subscribe(
        this, [this](const CompatibilityStatus&) { ApplyCompatibilityStatus(); });
    ApplyCompatibilityStatus();
}

void MainMapButtonsView::ViewDidDisappear()
{
    ManagerRepository::Get<IUserSettingsStatus>()->CompatibilityStatusUpdated.UnsubscribeAll(this);
}

void MainMapButtonsView::SettingsClicked()
{
    ui::UIViewManager::Instance()->ShowView<popups::SettingsView>();
}

void MainMapButtonsView::ApplyCompatibilityStatus()
{
    const CompatibilityStatus status = ManagerRepository::Get<IUserSettingsStatus>()->GetCompatibilityStatus();
    if (status.IsSynchronizationEnabled() && incompatibilityWidget)
        std::exchange(incompatibilityWidget, {})->Destroy();
    if (status.IsSynchronizationEnabled() || incompatibilityWidget)
        return;

    const auto widget = Instantiate(Resources::Require<IncompatibilityWidget>("UserSettings/IncompatibilityWidget"),
                                    incompatibilityWidgetPivot);
    incompatibilityWidget = widget->Owner();
    incompatibilityWidget->SetLayerRecursively(Owner()->Layer());
    widget->Initialize(status, ManagerRepository::Get<runtime::ISystemInfo>()->GetVersionName());
}

} // namespace fizzmere::map
