/*
 * Implements the button variants on top of AnimatedButton, along with their type registration.
 * Setters store a value or write it to a label, and where the look depends on it they call
 * ReflectState, whose overrides run the base version first and then show, hide or fill their
 * parts. Those parts go through small helpers that skip a null pointer, so a template may leave
 * them out. ButtonColor stands apart as a plain component that restyles a sprite and a label.
 */
#include "popups/widgets/Buttons.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

using namespace ui;

namespace {

// Every part of a button is optional.

std::string TextOf(const Weak<UILabel>& label)
{
    // A missing label reads as an empty title, the same as a label without text.
    return label ? label->Text() : std::string();
}

void Write(const Weak<UILabel>& label, const std::string& text)
{
    if (label)
        label->SetText(text);
}

void Draw(const Weak<UISprite>& sprite, std::string_view name)
{
    if (sprite)
        sprite->SetSpriteName(name);
}

void Show(const Weak<SceneObject>& part, bool shown)
{
    if (part)
        part->SetActive(shown);
}

} // namespace

std::string ButtonWithTitle::Title() const
{
    return TextOf(title);
}

void ButtonWithTitle::SetTitle(const std::string& value)
{
    Write(title, value);
    // The title lives in the label and not in a field, so ReflectState has to follow the write:
    // ButtonToggle copies the title from there to its off label.
    ReflectState();
}

void ButtonToggle::Describe(TypeBuilder<ButtonToggle>& type)
{
    type.Name("ButtonToggle")
        .Base<ButtonWithTitle>()
        .Field("isOn", &ButtonToggle::isOn)
        .Field("icon", &ButtonToggle::icon)
        .Field("onPivot", &ButtonToggle::onPivot)
        .Field("offPivot", &ButtonToggle::offPivot)
        .Field("offLabel", &ButtonToggle::offLabel)
        .Field("offIcon", &ButtonToggle::offIcon);
}

void ButtonToggle::SetIsOn(bool value)
{
    isOn = value;
    ReflectState();
}

void ButtonToggle::HandleButtonClicked(UIButton& button)
{
    // The state flips before the base class answers the click, so whatever the base call reaches
    // already sees the new value of IsOn.
    SetIsOn(!isOn);
    ButtonWithTitle::HandleButtonClicked(button);
}

void ButtonToggle::ReflectState()
{
    ButtonWithTitle::ReflectState();
    // A toggle that is on but disabled shows offPivot while isOn stays true, so SetDisabled(false)
    // brings the on look back.
    const bool looksOn = isOn && !Disabled();
    Show(onPivot, looksOn);
    Show(offPivot, !looksOn);
    Write(offLabel, Title());
}

void ButtonWithBadge::SetBadgeText(const std::string& value)
{
    Write(badgeLabel, value);
    // The text is written even when it is empty; only the badge object is hidden then, and a later
    // non-empty text shows it again.
    Show(badge, !value.empty());
}

void ButtonWithBadge::SetIconSpriteName(std::string_view value)
{
    Draw(icon, value);
}

void ButtonWithSpinner::Describe(TypeBuilder<ButtonWithSpinner>& type)
{
    type.Name("ButtonWithSpinner")
        .Base<AnimatedButton>()
        .Field("primaryButtonLabel", &ButtonWithSpinner::primaryButtonLabel)
        .Field("loadingButtonLabel", &ButtonWithSpinner::loadingButtonLabel)
        .Field("spinner", &ButtonWithSpinner::spinner)
        .Field("primaryButton", &ButtonWithSpinner::primaryButton)
        .Field("loadingButton", &ButtonWithSpinner::loadingButton)
        .Field("isSpinning", &ButtonWithSpinner::isSpinning);
}

void ButtonWithSpinner::SetSpinning(bool value)
{
    isSpinning = value;
    ReflectState();
}

void ButtonWithSpinner::SetPrimaryTitle(const std::string& value)
{
    Write(primaryButtonLabel, value);
}

void ButtonWithSpinner::SetLoadingTitle(const std::string& value)
{
    Write(loadingButtonLabel, value);
}

void ButtonWithSpinner::ReflectState()
{
    AnimatedButton::ReflectState();
    // The two faces follow Disabled alone and are never both switched on. SetSpinning toggles just
    // the spinner object and does not change the face.
    Show(primaryButton, !Disabled());
    Show(loadingButton, Disabled());
    Show(spinner, isSpinning);
}

void ButtonColor::Describe(TypeBuilder<ButtonColor>& type)
{
    type.Name("ButtonColor")
        .Base<Component>()
        .Field("sprite", &ButtonColor::sprite)
        .Field("label", &ButtonColor::label)
        .Field("colorInfos", &ButtonColor::colorInfos)
        .Field("color", &ButtonColor::color)
        .Field("defaultState", &ButtonColor::defaultState);
}

void ButtonColor::SetColor(ColorType value)
{
    color = value;
    // The first entry with the colour wins, so a duplicate further down has no effect. Without a
    // match defaultState supplies the look, whatever its own colour field says, while GetColor
    // still returns the requested colour.
    const auto found = std::ranges::find(colorInfos, color, &ColorInfo::color);
    const ColorInfo& look = found == colorInfos.end() ? defaultState : *found;
    Draw(sprite, look.spriteName);
    // An entry without a font style leaves the label with the style it had, possibly that of the
    // previous colour.
    if (label && look.fontStyle)
        label->SetFontStyle(look.fontStyle);
}

void RegisterButtonTypes(TypeModule& module)
{
    // Types without a Describe of their own list their fields here; the others are added bare and
    // describe themselves. The field is called "titleLabel" in the description although the member
    // is title.
    module.Add<ButtonWithTitle>("ButtonWithTitle").Base<AnimatedButton>().Field("titleLabel", &ButtonWithTitle::title);
    module.Add<ButtonToggle>();
    module.Add<ButtonSprite>("ButtonSprite").Base<AnimatedButton>().Field("icon", &ButtonSprite::icon);
    module.Add<ButtonWithLayoutIcon>("ButtonWithLayoutIcon").Base<ButtonSprite>();
    module.Add<ButtonWithIcon>("ButtonWithIcon").Base<ButtonSprite>();
    module.Add<ButtonWithBadge>("ButtonWithBadge")
        .Base<AnimatedButton>()
        .Field("badge", &ButtonWithBadge::badge)
        .Field("badgeLabel", &ButtonWithBadge::badgeLabel)
        .Field("icon", &ButtonWithBadge::icon);
    module.Add<ButtonWithSpinner>();

    using ColorInfo = ButtonColor::ColorInfo;
    module.Add<ButtonColor::ColorType>("ButtonColor.ColorType")
        .Names({"Green", "Blue", "Yellow", "Orange", "Red", "Grey"});
    module.Add<ColorInfo>("ButtonColor.ColorInfo")
        .Field("color", &ColorInfo::color)
        .Field("spriteName", &ColorInfo::spriteName)
        .Field("fontStyle", &ColorInfo::fontStyle);
    module.Add<ButtonColor>();
}

void AimPlacedButton(const ui::UIInstantiator& placement, Weak<SceneObject> receiver, std::string methodName)
{
    const auto copy = placement.GetInstance();
    // Inactive objects are searched too, so a button in a hidden copy is found. The copy has to
    // exist before this call, since nothing is remembered for one made later.
    const auto button = copy ? copy->GetComponentInChildren<ui::UIButton>(Inactive::Include) : nullptr;
    if (!button)
        return;
    button->receiver = std::move(receiver);
    button->methodName = std::move(methodName);
}

} // namespace fizzmere::popups
