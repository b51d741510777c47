/*
 * Shares one instance of a view among several users by keeping, for each overlay, a list of users
 * in the order they asked. Obtain and the release methods change that list and then call
 * FollowUsers, which either moves the overlay to its latest user or, with none left, gives it back
 * to the manager.
 */
#include "ui/views/ViewOverlays.h"

#include "engine/render/Camera.h"
#include "ui/views/UIViewLayer.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::ui {

Weak<UIView> ViewOverlays::Obtain(const Type& type, const Weak<UIView>& user)
{
    if (!manager.GetViewLayer(*user))
        return nullptr;

    Weak<UIView> view = Find(type);
    if (!view)
    {
        view = manager.GetView(type);
        if (!view)
            return nullptr;
        overlays.push_back({&type, view});
        view->Owner()->BroadcastMessage("ViewWillAppear");
        view->Owner()->BroadcastMessage("ViewDidAppear");
    }
    // Looked up by type again, as the hooks above may have changed the list. A user that asks
    // twice is listed twice.
    std::ranges::find(overlays, &type, &UIOverlay::type)->users.push_back(user);
    FollowUsers(type);
    return view;
}

Weak<UIView> ViewOverlays::Find(const Type& type) const
{
    const auto overlay = std::ranges::find(overlays, &type, &UIOverlay::type);
    return overlay == overlays.end() ? nullptr : overlay->view;
}

void ViewOverlays::ReleaseLatestUser(const Type& type)
{
    const auto overlay = std::ranges::find(overlays, &type, &UIOverlay::type);
    if (overlay == overlays.end() || overlay->users.empty())
        return;
    overlay->users.pop_back();
    FollowUsers(type);
}

void ViewOverlays::ReleaseUser(const UIView& user)
{
    // Takes off every entry of the user, where ReleaseLatestUser takes off one. The types are
    // gathered first because FollowUsers can erase from the list being looped over.
    std::vector<const Type*> affected;
    for (UIOverlay& overlay : overlays)
        if (std::erase(overlay.users, &user) > 0)
            affected.push_back(overlay.type);
    for (const Type* type : affected)
        FollowUsers(*type);
}

void ViewOverlays::FitToScreen()
{
    // Loops over a copy, since a handler of the message may add or drop overlays.
    for (const UIOverlay& overlay : std::vector(overlays))
    {
        AdjustSize(overlay);
        overlay.view->Owner()->SendMessage("ScreenSizeChanged");
    }
}

void ViewOverlays::PlaceWithLatestUser(const UIOverlay& overlay) const
{
    manager.GetViewLayer(*overlay.users.back())->PrepareOverlay(*overlay.view);
    AdjustSize(overlay);
}

void ViewOverlays::AdjustSize(const UIOverlay& overlay) const
{
    const UIView& latest = *overlay.users.back();
    // With an orthographicSize of 5 for the first user and 10 for the latest, the scale is 2. A
    // latest element 1000 wide then gives the overlay a width of 500, which the scale brings back
    // to 1000.
    const float scale = latest.ViewCamera()->orthographicSize / overlay.users.front()->ViewCamera()->orthographicSize;
    overlay.view->Owner()->SetLocalScale({scale, scale, 1});
    overlay.view->GetElement()->SetSize(latest.GetElementSize() / scale);
}

void ViewOverlays::FollowUsers(const Type& type)
{
    const auto found = std::ranges::find(overlays, &type, &UIOverlay::type);
    if (found == overlays.end())
        return;

    // A copy, since the overlay's hooks may change the list.
    const UIOverlay overlay = *found;
    if (!overlay.users.empty())
        return PlaceWithLatestUser(overlay);

    // Taken off the list before the hooks run, so that Find no longer gives the departing view.
    overlays.erase(found);
    overlay.view->Owner()->BroadcastMessage("ViewWillDisappear");
    overlay.view->Owner()->BroadcastMessage("ViewDidDisappear");
    manager.ReleaseView(*overlay.view);
}

} // namespace fizzmere::ui
