/*
 * Loads, shows and dismisses the feature's views. The factory pairs a view from the assets with a
 * controller, whose Run routine shows it and waits until it is dismissed or closed. A click
 * reaches the routine through the view's event, so the view needs no knowledge of its controller.
 */
#include "liveops/hard_levels/HardLevelsViews.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "engine/resources/Resources.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::liveops::hard_levels {

void RegisterHardLevelsViewTypes(TypeModule& module)
{
    module.AddInterface<IHardLevelsView>("IHardLevelsView");
    module.Add<HardLevelsView>();
}

void HardLevelsView::Describe(TypeBuilder<HardLevelsView>& type)
{
    type.Name("HardLevelsView")
        .Base<UIView>()
        .Implements<IHardLevelsView>()
        .Method("DismissClicked", &HardLevelsView::DismissClicked);
}

void HardLevelsView::DismissClicked()
{
    DissmissClicked.Raise();
}

Ref<IHardLevelsView> AssetModel::Create(std::string_view path)
{
    const Ref<HardLevelsView> viewTemplate = Resources::Load<HardLevelsView>(std::string(path));
    // A path that yields no view gives null, and nothing is instantiated.
    if (!viewTemplate)
        return nullptr;
    const Weak<HardLevelsView> instance = Instantiate(viewTemplate);
    return instance.Lock();
}

Routine HardLevelsViewController::Run()
{
    const auto view = Cast<HardLevelsView>(this->view);
    const auto shown = ui::UIViewManager::Instance()->ShowViewInstance(Weak<HardLevelsView>(view));
    // The flag is shared between the event handler and this routine, so it stays valid for
    // whichever of them lasts longer.
    const auto closed = std::make_shared<bool>(false);
    // The view keeps its event, so the handler must not keep the view.
    const auto token = view->DissmissClicked.Subscribe([weakView = Weak<HardLevelsView>(view), closed] {
        if (const Ref<HardLevelsView> dismissed = weakView.Lock())
            dismissed->CloseView();
        *closed = true;
    });
    // Tying the removal of the handler to the fiber's exit, not to the end of the loop, also
    // covers a routine that is stopped while waiting.
    co_yield Fiber::OnExit{[view, token] { view->DissmissClicked.Unsubscribe(token); }};
    // Both conditions are needed: a view closed by other means never raises the click event, and
    // the flag alone would leave this loop waiting forever.
    while (!*closed && !shown->HasClosed())
        co_yield NextFrame;
}

Ref<IHardLevelsViewController> ControllersFactory::CreateHardLevelsCompletedViewController()
{
    // The view is created right here, before Run, which is why the popups call this factory only
    // from inside their routine.
    return New<HardLevelsViewController>(assets->CreateHardLevelsCompletedView());
}

Ref<IHardLevelsViewController> ControllersFactory::CreateHardLevelsExpiredViewController()
{
    return New<HardLevelsViewController>(assets->CreateHardLevelsExpiredView());
}

Ref<IHardLevelsViewController> ControllersFactory::CreateHardLevelsReminderViewController()
{
    return New<HardLevelsViewController>(assets->CreateHardLevelsReminderView());
}

Ref<IHardLevelsViewController> ControllersFactory::CreateHardLevelsStartedViewController()
{
    // The started view is the one that the reached popup shows.
    return New<HardLevelsViewController>(assets->CreateHardLevelsStartedView());
}

} // namespace fizzmere::liveops::hard_levels
