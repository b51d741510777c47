/*
 * Declares the component through which IUserImageWidgetExtension calls reach a portrait's scene
 * objects. It holds them by weak references, so it does not keep them alive.
 */
#pragma once

#include "engine/scene/SceneObject.h"
#include "map/avatars/UserImageWidget.h"

namespace fizzmere::ui {
class UIElement;
class UISprite;
class UITextureQuad;
} // namespace fizzmere::ui

namespace fizzmere::popups {

/// The game's look of a portrait. One that lacks a part ignores every call.
class UserImageWidgetExtension : public Component, public map::IUserImageWidgetExtension
{
public:
    void ShowSprite(Ref<ui::UIAtlas> atlas, Ref<ui::UIAtlas::Sprite> sprite) override;
    void ShowTexture(Ref<Texture> texture) override;
    void ShowFrame(Ref<SceneObject> frame) override;
    void ShowLoading() override { ShowOnly(Face::Loading); }
    void ShowDefault() override { ShowOnly(Face::Default); }

    static void Describe(TypeBuilder<UserImageWidgetExtension>& type);

private:
    // The faces replace one another. The frame is not among them, so a change of face leaves it in
    // place.
    enum class Face
    {
        Loading,
        Default,
        Sprite,
        Texture,
    };

    bool IsValid() const;
    void ShowOnly(Face face);

    Weak<SceneObject> loadingImagePivot;
    Weak<SceneObject> defaultAvatarPivot;
    Weak<SceneObject> texturePivot;
    Weak<ui::UIElement> widgetRoot;
    Weak<ui::UIElement> framePivot;
    Weak<ui::UISprite> spritePivot;
    Weak<ui::UITextureQuad> textureQuad;
    // Not a described field, unlike the references above: ShowFrame sets it, so that its next call
    // can destroy the old frame.
    Weak<SceneObject> frameInstance;
};

} // namespace fizzmere::popups
