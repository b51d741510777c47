/*
 * Registers the fields of the label style asset with the type system, each as a name paired with a
 * member pointer.
 */
#include "ui/text/UIFontStyle.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::ui {

void UIFontStyle::Describe(TypeBuilder<UIFontStyle>& type)
{
    // The names are separate strings, so renaming a member leaves its name here unchanged. Labels
    // copy most of these values in UILabel::ApplyStyle, but read typingSpeed from the style while
    // typing.
    type.Name("UIFontStyle")
        .Field("italic", &UIFontStyle::italic)
        .Field("gradient", &UIFontStyle::gradient)
        .Field("startColor", &UIFontStyle::startColor)
        .Field("endColor", &UIFontStyle::endColor)
        .Field("effect", &UIFontStyle::effect)
        .Field("applyEffectsToEmbeddedSprites", &UIFontStyle::applyEffectsToEmbeddedSprites)
        .Field("shadowColor", &UIFontStyle::shadowColor)
        .Field("shadowSize", &UIFontStyle::shadowSize)
        .Field("strokeColor", &UIFontStyle::strokeColor)
        .Field("strokeSize", &UIFontStyle::strokeSize)
        .Field("sizing", &UIFontStyle::sizing)
        .Field("fontSize", &UIFontStyle::fontSize)
        .Field("typingSpeed", &UIFontStyle::typingSpeed);
}

} // namespace fizzmere::ui
