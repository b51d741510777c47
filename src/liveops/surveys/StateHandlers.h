#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace fizzmere::ui {
class UILabel;
class UIFontStyle;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::liveops::surveys {

/// Switches the sprite below it between a selected and an unselected look.
class SpriteStateHandler : public Component
{
public:
    std::string activeState;
    std::string inactiveState;
    bool isInitiallyActive = false;

    void SetState(bool active);

    static void Describe(TypeBuilder<SpriteStateHandler>& type);

protected:
    void OnCreated() override;

private:
    Weak<ui::UISprite> Sprite();

    Weak<ui::UISprite> sprite;
};

/// Switches its label between a selected and an unselected font style.
class FontStyleStateHandler : public Component
{
public:
    Ref<ui::UIFontStyle> activeState;
    Ref<ui::UIFontStyle> inactiveState;
    bool isInitiallyActive = false;

    void SetState(bool active);

    static void Describe(TypeBuilder<FontStyleStateHandler>& type);

protected:
    void OnCreated() override;

private:
    Weak<ui::UILabel> Label();

    Weak<ui::UILabel> label;
};

} // namespace fizzmere::liveops::surveys
