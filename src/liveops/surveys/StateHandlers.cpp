/*
 * Two scene components that switch one property of a widget, a sprite's name or a label's font
 * style, between two configured values. OnCreated applies the configured starting state through
 * SetState, the same path later switches take. Each component looks up its widget on first use and
 * caches it weakly, so a widget that is gone is searched for again at the next switch.
 */
#include "liveops/surveys/StateHandlers.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::liveops::surveys {

void SpriteStateHandler::Describe(TypeBuilder<SpriteStateHandler>& type)
{
    type.Name("SpriteStateHandler")
        .Base<Component>()
        .Field("activeState", &SpriteStateHandler::activeState)
        .Field("inactiveState", &SpriteStateHandler::inactiveState)
        .Field("isInitiallyActive", &SpriteStateHandler::isInitiallyActive);
}

void SpriteStateHandler::OnCreated()
{
    SetState(isInitiallyActive);
}

Weak<ui::UISprite> SpriteStateHandler::Sprite()
{
    if (!sprite)
        sprite = Owner()->GetComponentInChildren<ui::UISprite>(Inactive::Include);
    return sprite;
}

void SpriteStateHandler::SetState(bool active)
{
    // Without a sprite the call does nothing, and the requested state is not remembered for later.
    if (const Weak<ui::UISprite> found = Sprite())
        found->SetSpriteName(active ? activeState : inactiveState);
}

void FontStyleStateHandler::Describe(TypeBuilder<FontStyleStateHandler>& type)
{
    type.Name("FontStyleStateHandler")
        .Base<Component>()
        .Field("activeState", &FontStyleStateHandler::activeState)
        .Field("inactiveState", &FontStyleStateHandler::inactiveState)
        .Field("isInitiallyActive", &FontStyleStateHandler::isInitiallyActive);
}

void FontStyleStateHandler::OnCreated()
{
    SetState(isInitiallyActive);
}

Weak<ui::UILabel> FontStyleStateHandler::Label()
{
    // Unlike the sprite, the label is looked up on this object itself, not among its children.
    if (!label)
        label = Owner()->GetComponent<ui::UILabel>();
    return label;
}

void FontStyleStateHandler::SetState(bool active)
{
    if (const Weak<ui::UILabel> found = Label())
        found->SetFontStyle(active ? activeState : inactiveState);
}

} // namespace fizzmere::liveops::surveys
