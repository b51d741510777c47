/*
 * Draws one player on the map: a portrait, a frame side, a VIP badge and feature icons, plus the
 * counter and the flash that stand near a dot. Initialize hands an avatar its retriever and
 * identity, and the portrait and the VIP state are then worked out from those. Until then
 * UpdatePortrait does nothing and IsMe is false. The flash runs on a manual fiber that its own
 * Update steps, so it advances with its component.
 */
#include "map/avatars/MapAvatar.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "foundation/boot/ManagerRepository.h"
#include "foundation/fibers/FiberAnimation.h"
#include "map/avatars/PortraitLoader.h"
#include "map/avatars/UserImageWidget.h"
#include "runtime/system_info/SystemInfo.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/layouts/UIAdvancedFlowLayout.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::map {

void MapAvatar::Describe(TypeBuilder<MapAvatar>& type)
{
    type.Name("MapAvatar")
        .Base<Component>()
        .Field("userImageWidget", &MapAvatar::userImageWidget)
        .Field("backgroundLeft", &MapAvatar::backgroundLeft)
        .Field("backgroundRight", &MapAvatar::backgroundRight)
        .Field("backgroundNone", &MapAvatar::backgroundNone)
        .Field("vipPivot", &MapAvatar::vipPivot)
        .Field("additionalIconsLayout", &MapAvatar::additionalIconsLayout);
}

void MapAvatar::OnCreated()
{
    if (vipPivot)
        vipPivot->SetActive(false);
}

void MapAvatar::OnDestroyed()
{
    // Calls off a portrait request that may still be under way, since its target widget goes away
    // with the avatar.
    if (portraitLoader && userImageWidget)
        portraitLoader->CancelPortraitUpdate(userImageWidget.Get());
}

void MapAvatar::Initialize(Ref<IDataRetriever> dataRetriever, std::optional<accounts::CloudUser> user, std::string id)
{
    // These three are set first because UpdatePortrait and IsMe below read them.
    retriever = std::move(dataRetriever);
    cloudUser = std::move(user);
    deviceId = std::move(id);
    UpdatePortrait();
    SetVIP(IsMe() ? retriever->IsPlayerVIP() : retriever->GetVIPStatusForCloudUser(cloudUser));
}

void MapAvatar::UpdatePortrait()
{
    if (!retriever)
        return;
    // Made on first use and then kept, so that OnDestroyed cancels on the same loader that took
    // the request.
    if (!portraitLoader)
        portraitLoader = New<PortraitLoader>(retriever->UserImagesUpdater(),
                                             foundation::ManagerRepository::Get<runtime::ISystemInfo>());
    // Without a cloud user the account type and external id are blank, which leaves the device id
    // to tell whose portrait it is.
    if (userImageWidget)
        portraitLoader->UpdatePortrait(userImageWidget.Get(),
                                       {deviceId, cloudUser ? cloudUser->accountType : std::string(),
                                        cloudUser ? cloudUser->externalId : std::string()});
}

bool MapAvatar::IsMe() const
{
    return retriever && retriever->GetCloudDeviceId() == deviceId;
}

void MapAvatar::SetVIP(bool vip)
{
    if (vipPivot && vipPivot->IsActiveSelf() != vip)
        vipPivot->SetActive(vip);
}

void MapAvatar::SetSide(BackgroundSide side)
{
    using enum BackgroundSide;
    // One side matches at a time, so showing a background also hides the other two; a background
    // that is not set is passed over.
    for (const auto& [background, itsSide] :
         {std::pair(backgroundLeft, Left), {backgroundRight, Right}, {backgroundNone, None}})
        if (background)
            background->SetActive(side == itsSide);
}

void MapAvatar::AddAdditionalIcon(const std::string& iconType, const Ref<SceneObject>& iconTemplate)
{
    if (!additionalIcons.contains(iconType) && additionalIconsLayout)
    {
        const Weak<SceneObject> icon = Instantiate(iconTemplate, additionalIconsLayout->Owner());
        // The copy takes the avatar's layer, which decides the camera that draws it.
        icon->SetLayerRecursively(Owner()->Layer());
        additionalIcons[iconType] = icon;
    }
    if (additionalIconsLayout)
        additionalIconsLayout->Layout();
}

void MapAvatar::RemoveAdditionalIcon(const std::string& iconType)
{
    const auto found = additionalIcons.find(iconType);
    if (found == additionalIcons.end())
        return;
    // The icon may already be gone with its parent; its entry is erased either way, so the type
    // can be added again.
    if (found->second)
        found->second->Destroy();
    additionalIcons.erase(found);
}

void ExtraAvatar::Describe(TypeBuilder<ExtraAvatar>& type)
{
    type.Name("ExtraAvatar").Base<Component>().Field("playerCount", &ExtraAvatar::playerCount);
}

void ExtraAvatar::SetCount(int count)
{
    if (playerCount)
        playerCount->SetText("+" + std::to_string(count));
}

void FlashAtCurrentLevel::Describe(TypeBuilder<FlashAtCurrentLevel>& type)
{
    type.Name("FlashAtCurrentLevel")
        .Base<Component>()
        .Field("growth", &FlashAtCurrentLevel::growth)
        .Field("duration", &FlashAtCurrentLevel::duration);
}

void FlashAtCurrentLevel::ResetAnimation()
{
    anim->Start(Pulse());
}

Routine FlashAtCurrentLevel::Pulse()
{
    const Weak<ui::UISprite> sprite = Owner()->GetComponent<ui::UISprite>();
    if (!sprite)
        co_return;
    // Has no end of its own: it runs until the fiber is terminated, when the flash is disabled or
    // destroyed.
    for (;;)
        co_yield FiberAnimation::Animate(duration, [this, sprite](float t) {
            // With growth 1, t = 0.5 gives 1.5 times the default size at half opacity, and t = 1
            // gives double size, fully faded.
            Owner()->SetLocalScale((1 + growth * t) * ui::UIWidget::DefaultVector3One);
            sprite->SetAlpha(1 - t);
        });
}

} // namespace fizzmere::map
