#pragma once

#include "core/routine/Routine.h"
#include "map/MapViewBase.h"

namespace fizzmere::level {
struct MasterContext;
}

namespace fizzmere::map {

class MapFeatureHandler;

/// The own map of a timed feature whose levels are played in order: the menu music and the feature's analytics
/// context while it shows, another look at the feature each time the game comes back to the foreground, and the
/// ways back to the main map.
class FeatureMapView : public MapViewBase
{
public:
    /// The button on the map.
    void ReturnToMainMapClicked();

protected:
    virtual const level::MasterContext& AnalyticsContext() const = 0;
    /// Only while the map shows.
    virtual void OnApplicationWillEnterForeground() = 0;

    void ViewWillAppear() override;
    void ViewWillDisappear() override;
    void OnAndroidBackButton() override;

    /// When the time is up and the reward unclaimed, ends the feature with its ended message and returns to the main
    /// map. A feature ended elsewhere, without an active instance, is left alone.
    static Routine EndTheFeatureIfItsTimeIsUp(Ref<MapFeatureHandler> feature, bool timeIsUpUnclaimed);

    static void ShowNoMoreLivesView();
    /// Fades back to the main map.
    static void ToMainMap();
};

} // namespace fizzmere::map
