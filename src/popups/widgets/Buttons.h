#pragma once

#include "engine/scene/SceneObject.h"
#include "popups/widgets/AnimatedButton.h"

// The popups' buttons: with a translated title, and toggles.

namespace fizzmere::ui {
class UIInstantiator;
class UIFontStyle;
class UILabel;
class UISprite;
} // namespace fizzmere::ui

namespace fizzmere::popups {

/// The label translates the template's title by itself.
class ButtonWithTitle : public AnimatedButton
{
public:
    std::string Title() const;
    void SetTitle(const std::string& value);

    Weak<ui::UILabel> title;
};

/// Flips between two looks. A disabled one looks off.
class ButtonToggle : public ButtonWithTitle
{
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);

    static void Describe(TypeBuilder<ButtonToggle>& type);

protected:
    void HandleButtonClicked(ui::UIButton& button) override;
    void ReflectState() override;

private:
    bool isOn = false;
    Weak<ui::UISprite> icon;
    Weak<SceneObject> onPivot;
    Weak<SceneObject> offPivot;
    Weak<ui::UILabel> offLabel;
    Weak<ui::UISprite> offIcon;
};

class ButtonSprite : public AnimatedButton
{
public:
    Weak<ui::UISprite> icon;
};

/// Its icon is placed by a layout.
class ButtonWithLayoutIcon : public ButtonSprite
{};

/// Its icon is placed by hand.
class ButtonWithIcon : public ButtonSprite
{};

class ButtonWithBadge : public AnimatedButton
{
public:
    /// An empty text hides the badge.
    void SetBadgeText(const std::string& value);

    void SetIconSpriteName(std::string_view value);

    Weak<SceneObject> badge;
    Weak<ui::UILabel> badgeLabel;
    Weak<ui::UISprite> icon;
};

/// Shows its loading face while it is disabled.
class ButtonWithSpinner : public AnimatedButton
{
public:
    bool Spinning() const { return isSpinning; }
    void SetSpinning(bool value);

    void SetPrimaryTitle(const std::string& value);
    void SetLoadingTitle(const std::string& value);

    static void Describe(TypeBuilder<ButtonWithSpinner>& type);

protected:
    void ReflectState() override;

private:
    Weak<ui::UILabel> primaryButtonLabel;
    Weak<ui::UILabel> loadingButtonLabel;
    Weak<SceneObject> spinner;
    Weak<SceneObject> primaryButton;
    Weak<SceneObject> loadingButton;
    bool isSpinning = false;
};

/// Points the button that a placement has made at a described method of the receiver, as a template's `methodName`
/// does for its own buttons. Without a copy it does nothing.
void AimPlacedButton(const ui::UIInstantiator& placement, Weak<SceneObject> receiver, std::string methodName);

/// Picks a button's background and font style by the name of a colour.
class ButtonColor : public Component
{
public:
    enum class ColorType
    {
        Green,
        Blue,
        Yellow,
        Orange,
        Red,
        Grey,
    };

    struct ColorInfo
    {
        ColorType color = ColorType::Green;
        std::string spriteName;
        Ref<ui::UIFontStyle> fontStyle;
    };

    ColorType GetColor() const { return color; }
    void SetColor(ColorType value);

    static void Describe(TypeBuilder<ButtonColor>& type);

private:
    Weak<ui::UISprite> sprite;
    Weak<ui::UILabel> label;
    std::vector<ColorInfo> colorInfos;
    ColorType color = ColorType::Green;
    ColorInfo defaultState;
};

void RegisterButtonTypes(TypeModule& module);

} // namespace fizzmere::popups
