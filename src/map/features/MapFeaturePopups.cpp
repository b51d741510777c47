/*
 * Turns the state of a timed map feature into popups for the map popup manager. TryShowPopup looks
 * at the feature and adds a routine or a silent action to the flow, and the Show routines then
 * activate, enter or end the instance. The session start and end kinds exclude each other for the
 * same state, since one needs ShouldDeactivateFeature to be false and the other true.
 */
#include "map/features/MapFeaturePopups.h"

#include "foundation/fibers/EnumeratorResult.h"
#include "liveops/features/FeatureManager.h"
#include "map/features/MapFeatureHandler.h"

namespace fizzmere::map {

using liveops::IFeatureTypeHandler;

MapFeaturePopup::MapFeaturePopup(Ref<liveops::FeatureManager> featureManager, Ref<MapFeatureHandler> featureHandler)
    : featureManager(std::move(featureManager)), featureHandler(std::move(featureHandler))
{}

// The popup manager stores this Ref, so a registered popup stays alive with its registration,
// while the popup holds the feature only weakly.
void MapFeaturePopup::RegisterWithPopupManager()
{
    MapPopupManager::Instance()->RegisterPopupObject(Ref<IMapPopup>(this));
}

Ref<liveops::FeatureManager> MapFeaturePopup::FeatureManager() const
{
    return featureManager.Lock();
}

Ref<MapFeatureHandler> MapFeaturePopup::FeatureHandler() const
{
    return featureHandler.Lock();
}

void MapFeatureStartPopup::TryShowPopup(int, PopupFlow& popupFlow)
{
    const auto manager = FeatureManager();
    const auto handler = FeatureHandler();
    // The order matters: CanActivateFeature dereferences the manager, so the null checks come
    // first.
    if (!manager || !handler || !ShouldShowPopup() || !CanActivateFeature(handler))
        return;
    if (Ref<liveops::FeatureData> feature = manager->GetFeature(handler))
        popupFlow.AddPopup(Show(std::move(feature)));
}

bool MapFeatureStartPopup::CanActivateFeature(const Ref<IFeatureTypeHandler>& handler)
{
    return FeatureManager()->CanActivateFeature(handler);
}

void MapFeatureStartPopup::ActivateFeature(const Ref<liveops::FeatureData>& feature)
{
    FeatureManager()->ActivateFeature(FeatureHandler(), feature);
}

// Activation comes before the view because a typed handler's SwitchToFeatureMapView does nothing
// without an activated instance.
Routine MapFeatureStartPopup::Show(Ref<liveops::FeatureData> feature)
{
    ActivateFeature(feature);
    const auto enter = New<EnumeratorResult<bool>>();
    // This Ref keeps the handler alive while the routine waits for the view to close.
    const auto handler = FeatureHandler();
    co_yield handler->ShowStartPopup(enter);
    if (enter->value)
        handler->SwitchToFeatureMapView();
}

void MapFeatureSessionStartPopup::TryShowPopup(int, PopupFlow& popupFlow)
{
    const auto manager = FeatureManager();
    const auto handler = FeatureHandler();
    // An instance at exactly 0 seconds is no longer announced.
    if (!manager || !handler || !ShouldShowPopup() || !manager->IsFeatureActivated(handler) ||
        manager->GetStabilizedTimeLeftToFeatureDurationEnd(handler) <= 0 || manager->ShouldDeactivateFeature(handler))
        return;
    popupFlow.AddPopup(Show());
}

Routine MapFeatureSessionStartPopup::Show()
{
    const auto enter = New<EnumeratorResult<bool>>();
    const auto handler = FeatureHandler();
    co_yield handler->ShowStartSessionPopup(enter);
    if (enter->value)
        handler->SwitchToFeatureMapView();
}

void MapFeatureEndPopup::TryShowPopup(int, PopupFlow& popupFlow)
{
    const auto manager = FeatureManager();
    const auto handler = FeatureHandler();
    if (!manager || !handler || !manager->ShouldDeactivateFeature(handler))
        return;
    // The feature's own condition is asked for participants only; a player who never entered the
    // map gets the silent ending.
    if (handler->IsParticipating() && ShouldShowPopup())
        popupFlow.AddPopup(Show());
    else
        popupFlow.AddSilentAction(
            [manager = Weak<liveops::FeatureManager>(manager), handler = Weak<MapFeatureHandler>(handler)] {
                if (manager && handler)
                    manager->DeactivateFeature(handler.Lock());
            });
}

Routine MapFeatureEndPopup::Show()
{
    const auto handler = FeatureHandler();
    // The instance is ended before the view opens, so the ending does not depend on the player
    // closing the view.
    FeatureManager()->DeactivateFeature(handler);
    co_yield handler->ShowEndPopup();
}

} // namespace fizzmere::map
