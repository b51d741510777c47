#pragma once

#include "map/side_buttons/SideMapButton.h"

#include <string>

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::map {

class MapFeatureHandler;

/// A map feature's button on the left of the main map: it shows the time left and opens the feature's map.
class MapFeatureSideButton : public SideMapButton
{
public:
    static void Describe(TypeBuilder<MapFeatureSideButton>& type);

    AreaSide Side() const override { return AreaSide::Left; }
    Vector2 Size() const override;

    /// Only with an activated instance that has time left; the feature's own check is asked only then.
    bool VisibilityChecker(const Ref<Object>& data) const override;

protected:
    virtual bool VisibilityCheckerImplementor(const Ref<Object>& data) const = 0;
    virtual Ref<map::MapFeatureHandler> FeatureHandler() const = 0;

    void Setup() override;
    void UpdateOncePerSecond() override;

private:
    void OnClicked();

    Weak<ui::UILabel> timerLabel;
};

} // namespace fizzmere::map
