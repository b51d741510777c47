#include "map/avatars/MapAvatar.h"

#include "core/math/Scalar.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::map {

void MapAvatar::Describe(TypeBuilder<MapAvatar>& type)
{
    type.Name("MapAvatar")
        .Base<Component>()
        .Field("backgroundLeft", &MapAvatar::backgroundLeft)
        .Field("backgroundRight", &MapAvatar::backgroundRight)
        .Field("backgroundNone", &MapAvatar::backgroundNone);
}

void MapAvatar::SetSide(BackgroundSide side)
{
    using enum BackgroundSide;
    for (const auto& [background, itsSide] :
         {std::pair(backgroundLeft, Left), {backgroundRight, Right}, {backgroundNone, None}})
        if (background)
            background->SetActive(side == itsSide);
}

void FlashAtCurrentLevel::Describe(TypeBuilder<FlashAtCurrentLevel>& type)
{
    type.Name("FlashAtCurrentLevel")
        .Base<Component>()
        .Field("growth", &FlashAtCurrentLevel::growth)
        .Field("duration", &FlashAtCurrentLevel::duration);
}

void FlashAtCurrentLevel::Update()
{
    const auto sprite = Owner()->GetComponent<ui::UISprite>();
    if (!sprite)
        return;
    const float progress = Repeat(elapsed / duration, 1);
    Owner()->SetLocalScale((1 + growth * progress) * ui::UIWidget::DefaultVector3One);
    sprite->SetAlpha(1 - progress);
    elapsed += Time::DeltaTime();
}

} // namespace fizzmere::map
