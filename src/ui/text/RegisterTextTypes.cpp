/*
 * Makes the text types known to the type registry under the "gannetui" package. UIFont and
 * UIDynamicFont list their own names and fields in a static Describe, while the types below the
 * first Add are spelled out here, nested ones with a dotted name. The registered names are plain
 * strings, so renaming a C++ member does not change them.
 */
#include "ui/text/RegisterTextTypes.h"

#include "core/types/TypeRegistry.h"
#include "ui/text/UIDynamicFont.h"
#include "ui/text/UILabel.h"
#include "ui/text/bitmap/UIBitmapFont.h"
#include "ui/text/multi_label/UIMultiLabel.h"

namespace fizzmere::ui {

void RegisterTextTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Package("gannetui");
    module.Add<UIFont, UIDynamicFont, UIBitmapFont, BMFont, BMGlyph, UIFontStyle, UILabel, UIMultiLabel>();
    module.Add<UISingleLabel>("UISingleLabel").Base<UILabel>();
    // Text goes through its getter and setter, whereas label is bound directly to the member.
    module.Add<LabelText>("LabelText")
        .Base<Component>()
        .Field("label", &LabelText::label)
        .Property("Text", &LabelText::Text, &LabelText::SetText);

    using EmbeddedSprite = UIFont::EmbeddedSprite;
    module.Add<EmbeddedSprite>("UIFont.EmbeddedSprite")
        .Field("spriteName", &EmbeddedSprite::spriteName)
        .Field("encoding", &EmbeddedSprite::encoding)
        .Field("scaleModifier", &EmbeddedSprite::scaleModifier);
    module.Add<BMGlyph::Kerning>("BMGlyph.Kerning")
        .Field("previousChar", &BMGlyph::Kerning::previousChar)
        .Field("amount", &BMGlyph::Kerning::amount);
    module.Add<TagStyle>("TagStyle")
        .Field("tag", &TagStyle::tag)
        .Field("fontStyle", &TagStyle::fontStyle)
        .Field("size", &TagStyle::size);

    // The names are given without their enumerators, so a change to an enumeration needs a look at
    // its list here.
    module.Add<MultiLabelSizingMode>("MultiLabelSizingMode").Names({"Fit", "WordWrap"});
    module.Add<UIFontStyle::StyleEffect>("UIFontStyle.StyleEffect")
        .Names({"None", "Shadow", "Outline", "ShadowAndOutline"});
    module.Add<UIFontStyle::Sizing>("UIFontStyle.Sizing").Names({"None", "LocalSpace", "WorldSpace"});
}

} // namespace fizzmere::ui
