/*
 * Switches a portrait between its loading, default, sprite and texture faces by activating and
 * deactivating the scene objects that hold them. The public calls lead to ShowOnly, except
 * ShowFrame, which places a frame instance under its own pivot whatever the face.
 */
#include "popups/widgets/UserImageWidgetExtension.h"

#include "core/types/TypeBuilder.h"
#include "ui/widgets/quads/UITextureQuad.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

using namespace ui;

void UserImageWidgetExtension::Describe(TypeBuilder<UserImageWidgetExtension>& type)
{
    using Self = UserImageWidgetExtension;
    type.Name("UserImageWidgetExtension")
        .Base<Component>()
        .Field("loadingImagePivot", &Self::loadingImagePivot)
        .Field("defaultAvatarPivot", &Self::defaultAvatarPivot)
        .Field("texturePivot", &Self::texturePivot)
        .Field("widgetRoot", &Self::widgetRoot)
        .Field("framePivot", &Self::framePivot)
        .Field("spritePivot", &Self::spritePivot)
        .Field("textureQuad", &Self::textureQuad);
}

void UserImageWidgetExtension::ShowSprite(Ref<UIAtlas> atlas, Ref<UIAtlas::Sprite> sprite)
{
    if (!IsValid())
        return;
    ShowOnly(Face::Sprite);
    spritePivot->SetAtlas(std::move(atlas));
    spritePivot->SetSprite(std::move(sprite));
    spritePivot->MarkAsChanged();
}

void UserImageWidgetExtension::ShowTexture(Ref<Texture> texture)
{
    if (!IsValid())
        return;
    // Set before the pivot is activated, so the quad does not come up with its previous texture.
    textureQuad->SetTexture(std::move(texture));
    ShowOnly(Face::Texture);
}

void UserImageWidgetExtension::ShowFrame(Ref<SceneObject> frame)
{
    if (!IsValid())
        return;
    // One frame at a time: the last instance goes before the new one is made.
    if (frameInstance)
        frameInstance->Destroy();

    frameInstance = Instantiate(frame, framePivot->Owner());
    frameInstance->SetLayerRecursively(framePivot->Owner()->Layer());
    for (const Weak<UIElement>& element : frameInstance->GetComponentsInChildren<UIElement>())
        element->SetSizeAndDoLayout(widgetRoot->Size());
}

bool UserImageWidgetExtension::IsValid() const
{
    // Weak references turn false once their objects are gone, so this is tested at each call, not
    // once.
    return Owner() && loadingImagePivot && defaultAvatarPivot && texturePivot && spritePivot && framePivot &&
           textureQuad;
}

void UserImageWidgetExtension::ShowOnly(Face face)
{
    if (!IsValid())
        return;
    loadingImagePivot->SetActive(face == Face::Loading);
    // Loading keeps the default avatar on along with the loading image; Default shows the avatar
    // alone.
    defaultAvatarPivot->SetActive(face == Face::Loading || face == Face::Default);
    spritePivot->Owner()->SetActive(face == Face::Sprite);
    texturePivot->SetActive(face == Face::Texture);
}

} // namespace fizzmere::popups
