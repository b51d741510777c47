#pragma once

#include "map/side_buttons/SideMapButton.h"

namespace fizzmere::purchases {

/// The VIP programme's button on the map's left, shown while the player is VIP, with a badge while a bonus is due.
/// A tap opens the subscriber view. Its height is its element's.
class VIPMapButton : public map::SideMapButton
{
public:
    AreaSide Side() const override { return AreaSide::Left; }
    bool VisibilityChecker(const Ref<Object>& data) const override;

    static void Describe(TypeBuilder<VIPMapButton>& type);

protected:
    void Setup() override;
    void UpdateOncePerSecond() override;

private:
    void ShowSubscriberView() const;

    Weak<SceneObject> badge;
};

} // namespace fizzmere::purchases
