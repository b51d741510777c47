#pragma once

#include "ui/views/ExtensibleVisual.h"
#include "ui/widgets/sprites/UIAtlas.h"

// The widgets that show a player's portrait.

namespace fizzmere::map {

/// The things that a portrait can show.
class IUserImageDisplay : public virtual Object
{
public:
    virtual void ShowSprite(Ref<ui::UIAtlas> atlas, Ref<ui::UIAtlas::Sprite> sprite) = 0;
    virtual void ShowTexture(Ref<Texture> texture) = 0;

    /// Takes a template.
    virtual void ShowFrame(Ref<SceneObject> frame) = 0;
    virtual void ShowLoading() = 0;
    virtual void ShowDefault() = 0;
};

class IUserImageWidget : public IUserImageDisplay
{
public:
    /// Empty once the widget is destroyed.
    virtual Weak<SceneObject> Transform() const = 0;
};

class IUserImageWidgetExtension : public IUserImageDisplay
{};

/// A player's portrait. The extension beside it does the drawing; without one it shows nothing.
class UserImageWidget : public ui::ExtensibleVisual<IUserImageWidgetExtension>, public IUserImageWidget
{
public:
    Weak<SceneObject> Transform() const override { return Owner(); }
    void ShowSprite(Ref<ui::UIAtlas> atlas, Ref<ui::UIAtlas::Sprite> sprite) override;
    void ShowTexture(Ref<Texture> texture) override;
    void ShowFrame(Ref<SceneObject> frame) override;
    void ShowLoading() override;
    void ShowDefault() override;

    static void Describe(TypeBuilder<UserImageWidget>& type);

private:
    Weak<IUserImageWidgetExtension> Display() const;
};

} // namespace fizzmere::map
