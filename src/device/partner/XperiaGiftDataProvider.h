#pragma once

#include "core/object/Ref.h"

namespace fizzmere::ui {
class UIViewState;
}

namespace fizzmere::device::partner {

/// What the partner phone's one-time gift needs of the game: the gift's view and its grant. The gift popup records
/// the gift as given first, then grants it, then shows the view and waits for it to close.
class IXperiaGiftDataProvider : public virtual Object
{
public:
    /// Shows the gift and hands back its view at once, to wait on.
    virtual Ref<ui::UIViewState> ShowGiftView() = 0;
    virtual void GiveRewards() = 0;
};

} // namespace fizzmere::device::partner
