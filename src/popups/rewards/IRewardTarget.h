#pragma once

#include "core/object/Ref.h"
#include "player_state/inventory/InventoryItem.h"

namespace fizzmere {
class SceneObject;
}

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::popups {

/// A display that rewards fly to.
class IRewardTarget : public virtual Object
{
public:
    /// Both are empty for an item that the display does not show.
    virtual Weak<SceneObject> TryGetTransformTarget(const player_state::InventoryItem& item) const = 0;
    virtual Weak<ui::UILabel> TryGetAmountLabel(const player_state::InventoryItem& item) const = 0;

    virtual void Initialize() {}

    /// In between, the labels keep what is written to them.
    virtual void DisableInventoryListeners() {}
    virtual void ReEnableInventoryListeners() {}
};

} // namespace fizzmere::popups
