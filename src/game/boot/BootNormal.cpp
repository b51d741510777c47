#include "game/boot/BootNormal.h"

#include "analytics/consent/PlayerConsents.h"
#include "core/types/TypeRegistry.h"
#include "foundation/fibers/Fiber.h"
#include "foundation/fibers/FiberCtrl.h"
#include "game/boot/RequestControl.h"
#include "level/data/MainProgressionManager.h"
#include "level/flows/Flow.h"
#include "map/MainMapView.h"
#include "map/popups/MapPopupManager.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/modifiers/UIFillModifier.h"

namespace fizzmere::game {

using analytics::IPlayerConsentsPresenter;

namespace {

/// Asks on the map for whatever is still unanswered.
class PlayerConsentPopup : public map::IMapPopup
{
public:
    explicit PlayerConsentPopup(Ref<IPlayerConsentsPresenter> presenter) : presenter(std::move(presenter)) {}

    void TryShowPopup(int, map::PopupFlow& flow) override { flow.AddPopup(presenter->Show()); }

private:
    Ref<IPlayerConsentsPresenter> presenter;
};

class BootFlow : public level::Flow
{
public:
    explicit BootFlow(Ref<level::IMainProgression> progression) : progression(std::move(progression)) {}

private:
    Routine Logic() override
    {
        RequestControl::IsRequestsBlocked += true;
        co_yield Fiber::OnExit{[] { RequestControl::IsRequestsBlocked += false; }};

        // TODO(story): until the first level is completed, enqueue its StoryFlow instead.
        map::MapViewInitData arrival{.levelToFocus = progression->GetFarthestUnlockedLevelProxy()};
        if (progression->GetFarthestCompletedLevelProxy().IsValid())
            arrival.levelToShowAtStartup = arrival.levelToFocus;
        ui::UIViewManager::Instance()->FadeAndSwitchView<map::MainMapView>({Any(arrival)});
    }

    Ref<level::IMainProgression> progression;
};

Routine TryShowAgeDialog(Ref<IPlayerConsentsPresenter> presenter)
{
    co_yield presenter->Show();
    map::MapPopupManager::Instance()->RegisterPopupObject(New<PlayerConsentPopup>(presenter));
}

} // namespace

void LoadingView::SetProgress(float progress)
{
    progressBar->SetFillAmount(progress);
}

void BootNormal::RegisterTypes(TypeModule& module)
{
    module.Add<BootNormal>("BootNormal").Base<Boot>();
    module.Add<LoadingView>("LoadingView").Base<ui::UIView>().Field("progressBar", &LoadingView::progressBar);
    module.Add<PlayerConsentPopup>("PlayerConsentPopup");
}

Routine BootNormal::LoadingStarted()
{
    loadingView = GetBuildResult<ui::UIViewManager>()->ShowView<LoadingView>()->View();
    RequestControl::IsRequestsBlocked += true;
    co_yield NextFrame;
}

void BootNormal::LoadingProgress()
{
    loadingView->SetProgress(static_cast<float>(++loadingStepCounter) / LoadingStepCount);
}

void BootNormal::LoadingCompleted()
{
    RequestControl::IsRequestsBlocked += false;

    // A registration that failed or was cut short by a quit has left nothing to play with.
    if (loadingStepCounter < LoadingStepCount)
        return;
    FiberCtrl::Pool().Run(TryShowAgeDialog(GetBuildResult<IPlayerConsentsPresenter>()));
    level::Flow::Start(New<BootFlow>(GetBuildResult<level::IMainProgression>()));
}

} // namespace fizzmere::game
