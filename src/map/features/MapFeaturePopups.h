#pragma once

#include "map/popups/MapPopupManager.h"

namespace fizzmere::liveops {
class FeatureData;
class FeatureManager;
class IFeatureTypeHandler;
} // namespace fizzmere::liveops

namespace fizzmere::map {

class MapFeatureHandler;

/// The common part of a map feature's popups. Each final class registers its object with the map popup manager at
/// the end of its constructor, once its class is known; the manager takes one object of each class.
class MapFeaturePopup : public IMapPopup
{
protected:
    MapFeaturePopup(Ref<liveops::FeatureManager> featureManager, Ref<MapFeatureHandler> featureHandler);

    /// Throws when an object of this class is registered already.
    void RegisterWithPopupManager();

    /// The feature's own conditions, beside those of the popup's kind.
    virtual bool ShouldShowPopup() = 0;

    Ref<liveops::FeatureManager> FeatureManager() const;
    Ref<MapFeatureHandler> FeatureHandler() const;

private:
    Weak<liveops::FeatureManager> featureManager;
    Weak<MapFeatureHandler> featureHandler;
};

/// Offers a new instance: activates it when its view shows, and enters the feature map when the view asks for it.
class MapFeatureStartPopup : public MapFeaturePopup
{
public:
    void TryShowPopup(int unlockedLevelIndex, PopupFlow& popupFlow) final;

protected:
    using MapFeaturePopup::MapFeaturePopup;

    virtual bool CanActivateFeature(const Ref<liveops::IFeatureTypeHandler>& handler);
    virtual void ActivateFeature(const Ref<liveops::FeatureData>& feature);

private:
    Routine Show(Ref<liveops::FeatureData> feature);
};

/// Reminds the player of a running instance that has time left.
class MapFeatureSessionStartPopup : public MapFeaturePopup
{
public:
    void TryShowPopup(int unlockedLevelIndex, PopupFlow& popupFlow) final;

protected:
    using MapFeaturePopup::MapFeaturePopup;

private:
    Routine Show();
};

/// Ends an instance whose time is up: with the ended view for a participant when the feature wants it, silently
/// otherwise.
class MapFeatureEndPopup : public MapFeaturePopup
{
public:
    void TryShowPopup(int unlockedLevelIndex, PopupFlow& popupFlow) final;

protected:
    using MapFeaturePopup::MapFeaturePopup;

private:
    Routine Show();
};

} // namespace fizzmere::map
