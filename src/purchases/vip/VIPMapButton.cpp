/*
 * Takes every answer from the current VipManager, fetched anew at each check, so a replaced
 * manager is picked up and an absent one means neither button nor badge.
 */
#include "purchases/vip/VIPMapButton.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "purchases/vip/VipManager.h"
#include "purchases/vip/VipProgramViews.h"
#include "ui/views/UIViewManager.h"

namespace fizzmere::purchases {

void VIPMapButton::Describe(TypeBuilder<VIPMapButton>& type)
{
    type.Name("VIPMapButton").Base<map::SideMapButton>().Field("badge", &VIPMapButton::badge);
}

bool VIPMapButton::VisibilityChecker(const Ref<Object>&) const
{
    const Ref<VipManager> vip = VipManager::Instance();
    return vip && vip->UserIsVip();
}

void VIPMapButton::Setup()
{
    Clicked.Subscribe(this, &VIPMapButton::ShowSubscriberView);
}

void VIPMapButton::UpdateOncePerSecond()
{
    const Ref<VipManager> vip = VipManager::Instance();
    // The badge is optional. It is polled because VipManager raises no event when a new day makes
    // a bonus due.
    if (badge)
        badge->SetActive(vip && vip->IsBonusPending());
}

void VIPMapButton::ShowSubscriberView() const
{
    ui::UIViewManager::Instance()->ShowView<VipProgramSubscriberView>();
}

} // namespace fizzmere::purchases
