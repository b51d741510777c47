#pragma once

#include "map/side_buttons/SideMapButton.h"

namespace fizzmere::player_state {
struct ItemChangeInfo;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::meta {

/// The map's wafer button: it counts the collected drops against the prize and opens the info view.
class BonusDropMapButton : public map::SideMapButton
{
public:
    bool VisibilityChecker(const Ref<Object>& data) const override;

    static void Describe(TypeBuilder<BonusDropMapButton>& type);

private:
    void Setup() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void InventoryChanged(const player_state::ItemChangeInfo& change);
    void UpdateLabel();
    void ShowInfo();

    Weak<ui::UILabel> label;
};

} // namespace fizzmere::meta
