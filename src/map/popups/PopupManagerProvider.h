#pragma once

#include "map/popups/MapPopupManager.h"

namespace fizzmere::map {

class MainMapView;

/// The main map's side of one popup run: the configuration, and the walk to the newly unlocked level.
class PopupManagerProvider : public IPopupManagerProvider
{
public:
    explicit PopupManagerProvider(Weak<MainMapView> mainMapView) : mainMapView(std::move(mainMapView)) {}

    /// With input off, the avatar walks on from the level before, and the crate there opens.
    Routine AnimateProgress() override;
    PopupConfig GetPopupConfig() const override;

private:
    Weak<MainMapView> mainMapView;
};

} // namespace fizzmere::map
