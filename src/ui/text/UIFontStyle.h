#pragma once

#include "core/math/Color.h"
#include "core/math/Vector.h"
#include "core/types/TypeOf.h"

namespace fizzmere::ui {

/// The look of a label, as an asset.
class UIFontStyle : public Object
{
public:
    enum class StyleEffect
    {
        None,
        Shadow,
        Outline,
        ShadowAndOutline
    };

    /// Whether `fontSize` becomes the label's scale, and in which space.
    enum class Sizing
    {
        None,
        LocalSpace,
        WorldSpace
    };

    static constexpr float DefaultTypingSpeed = 30;

    bool italic = false;

    /// From the start colour at the top of each glyph to the end colour at its bottom.
    bool gradient = false;
    Color startColor = Color::White();
    Color endColor = Color::FromBytes(255, 235, 4);

    StyleEffect effect = StyleEffect::None;
    bool applyEffectsToEmbeddedSprites = true;

    // The two sizes are in hundredths of the font size; the shadow falls right and down.
    Color shadowColor = Color::Black();
    Vector2 shadowSize{1};
    Color strokeColor = Color::Red();
    Vector2 strokeSize{1};

    Sizing sizing = Sizing::None;
    float fontSize = 0;

    /// Characters a second.
    float typingSpeed = DefaultTypingSpeed;

    static void Describe(TypeBuilder<UIFontStyle>& type);
};

} // namespace fizzmere::ui
