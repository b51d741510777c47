#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::ui {

class UIViewManager;

/// Views that several others share, such as the coins bar. Each stands in the layer of its latest user, keeps the
/// size on screen that it had with its first, and goes back to its pool with its last.
class ViewOverlays
{
public:
    explicit ViewOverlays(UIViewManager& manager) : manager(manager) {}

    /// Empty when the user is not shown or the overlay has no template.
    Weak<UIView> Obtain(const Type& type, const Weak<UIView>& user);
    Weak<UIView> Find(const Type& type) const;

    void ReleaseLatestUser(const Type& type);
    void ReleaseUser(const UIView& user);
    void FitToScreen();

private:
    struct UIOverlay
    {
        const Type* type = nullptr;
        Weak<UIView> view;
        std::vector<Weak<UIView>> users;
    };

    void PlaceWithLatestUser(const UIOverlay& overlay) const;
    void AdjustSize(const UIOverlay& overlay) const;
    void FollowUsers(const Type& type);

    UIViewManager& manager;
    std::vector<UIOverlay> overlays;
};

} // namespace fizzmere::ui
