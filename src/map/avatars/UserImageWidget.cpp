/*
 * Forwards each picture, frame or state to the drawing extension, if there is one. Every Show
 * method goes through Display, so a call that arrives late, after the widget is destroyed, or with
 * no extension present is dropped.
 */
#include "map/avatars/UserImageWidget.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::map {

void UserImageWidget::Describe(TypeBuilder<UserImageWidget>& type)
{
    type.Name("UserImageWidget").Base<Component>();
}

Weak<IUserImageWidgetExtension> UserImageWidget::Display() const
{
    // Destruction is tested first, so the extension is not looked up from a widget that is already
    // gone.
    return IsDestroyed() ? nullptr : Extension();
}

void UserImageWidget::ShowSprite(Ref<ui::UIAtlas> atlas, Ref<ui::UIAtlas::Sprite> sprite)
{
    if (const auto display = Display())
        display->ShowSprite(std::move(atlas), std::move(sprite));
}

void UserImageWidget::ShowTexture(Ref<Texture> texture)
{
    if (const auto display = Display())
        display->ShowTexture(std::move(texture));
}

void UserImageWidget::ShowFrame(Ref<SceneObject> frame)
{
    if (const auto display = Display())
        display->ShowFrame(std::move(frame));
}

void UserImageWidget::ShowLoading()
{
    if (const auto display = Display())
        display->ShowLoading();
}

void UserImageWidget::ShowDefault()
{
    if (const auto display = Display())
        display->ShowDefault();
}

} // namespace fizzmere::map
