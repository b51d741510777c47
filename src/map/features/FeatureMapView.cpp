/*
 * Gives a feature's map its music, analytics context and exits, and listens for the game's return
 * to the foreground between appearing and disappearing. Derived maps supply the context and the
 * reaction to that return, and can run the shared ending routine from it.
 */
#include "map/features/FeatureMapView.h"

#include "board_view/audio/AudioManager.h"
#include "foundation/boot/ApplicationLifeCycleEvents.h"
#include "foundation/boot/ManagerRepository.h"
#include "level/analytics/Analytics.h"
#include "level/data/SoundDatabase.h"
#include "liveops/features/FeatureManager.h"
#include "map/MainMapView.h"
#include "map/features/MapFeatureHandler.h"
#include "popups/lives/NoMoreLivesView.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::map {

namespace {

foundation::IApplicationLifeCycleEvents& LifeCycle()
{
    return *foundation::ManagerRepository::Get<foundation::IApplicationLifeCycleEvents>();
}

} // namespace

void FeatureMapView::ViewWillAppear()
{
    board_view::AudioManager::Instance()->SetMusic(level::SoundDatabase::Instance()->menuMusic, true);
    MapViewBase::ViewWillAppear();
    // The context's address is handed on, so an override should return a long-lived object, not a
    // local one.
    level::Analytics::ChangeContexts(&AnalyticsContext());
    LifeCycle().ApplicationWillEnterForeground.Subscribe(this, &FeatureMapView::OnApplicationWillEnterForeground);
}

void FeatureMapView::ViewWillDisappear()
{
    MapViewBase::ViewWillDisappear();
    LifeCycle().ApplicationWillEnterForeground.Unsubscribe(this, &FeatureMapView::OnApplicationWillEnterForeground);
}

void FeatureMapView::OnAndroidBackButton()
{
    ToMainMap();
}

void FeatureMapView::ReturnToMainMapClicked()
{
    ToMainMap();
}

// The handler is taken by value so that the routine keeps it alive while it is suspended, even
// after the feature is deactivated.
Routine FeatureMapView::EndTheFeatureIfItsTimeIsUp(Ref<MapFeatureHandler> feature, bool timeIsUpUnclaimed)
{
    const Ref<liveops::FeatureManager> features = liveops::FeatureManager::Instance();
    if (!timeIsUpUnclaimed || !features->HasActiveFeature(feature))
        co_return;
    // Deactivated before the popup, because the routine waits there: a second call in the meantime
    // finds no active feature and stops, so the popup is not shown twice.
    features->DeactivateFeature(feature);
    co_yield feature->ShowEndPopup();
    ToMainMap();
}

void FeatureMapView::ShowNoMoreLivesView()
{
    ui::UIViewManager::Instance()->ShowView<popups::NoMoreLivesView>();
}

void FeatureMapView::ToMainMap()
{
    ui::UIViewManager::Instance()->FadeAndSwitchView<MainMapView>();
}

} // namespace fizzmere::map
