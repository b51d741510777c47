/*
 * Registers the widget classes, the project settings and the enums that go with them in the
 * package "gannetui". It is one straight run over a single module: classes first, mostly as plain
 * lists, then the settings with their JSON keys, then the enums with the texts of their values,
 * and last the remaining sprites.
 */
#include "ui/widgets/RegisterWidgetTypes.h"

#include "core/types/TypeRegistry.h"
#include "ui/widgets/UIInstantiator.h"
#include "ui/widgets/UIProjectSettings.h"
#include "ui/widgets/UISafeAreaElement.h"
#include "ui/widgets/layouts/UIAdvancedFlowLayout.h"
#include "ui/widgets/layouts/UIAspectLayout.h"
#include "ui/widgets/layouts/UIContentFitter.h"
#include "ui/widgets/layouts/UIFlowLayout.h"
#include "ui/widgets/layouts/UIGridLayout.h"
#include "ui/widgets/layouts/UILayout.h"
#include "ui/widgets/layouts/UIVerticalLayout.h"
#include "ui/widgets/modifiers/UICurveModifier.h"
#include "ui/widgets/modifiers/UIDissolveModifier.h"
#include "ui/widgets/modifiers/UIFillModifier.h"
#include "ui/widgets/modifiers/UIShadowModifier.h"
#include "ui/widgets/modifiers/UITaperModifier.h"
#include "ui/widgets/modifiers/UIWidgetModifier.h"
#include "ui/widgets/quads/UIBytesQuad.h"
#include "ui/widgets/quads/UIResourceQuad.h"
#include "ui/widgets/quads/UIRoundedRect.h"
#include "ui/widgets/quads/UITextureQuad.h"
#include "ui/widgets/sprites/SpriteVariants.h"
#include "ui/widgets/sprites/UIFilledSprite.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::ui {

void RegisterWidgetTypes(TypeRegistry& registry)
{
    TypeModule& module = registry.Package("gannetui");
    module.Add<UIElement, UIWidget, UIInstantiator, UIProjectSettings, UIAtlas, UISprite>();
    module.Add<UILayout, UIFlowLayout, UIAdvancedFlowLayout, UIGridLayout, UIVerticalLayout, UIAspectLayout>();
    module.Add<UIWidgetModifier, UICurveModifier, UIDissolveModifier, UIFillModifier, UIShadowModifier,
               UITaperModifier>();
    module.Add<UIQuad, UITextureQuad, UILoadedQuad, UIBytesQuad>();
    // This type and the next two spell out their name and base, unlike the lists above. Each base
    // is added on an earlier line: UILoadedQuad, UILayout and UIElement.
    module.Add<UIResourceQuad>("UIResourceQuad").Base<UILoadedQuad>();
    module.Add<UIContentFitter>("UIContentFitter").Base<UILayout>();
    module.Add<UISafeAreaElement>("UISafeAreaElement").Base<UIElement>();

    using ViewInfo = UIProjectSettings::ViewInfo;
    // The keys stand apart from the members: "TypeName" belongs to fullTypeName. A member can thus
    // be renamed freely, but a key only together with the settings stored under it. The view pools
    // turn assetPath into the resource path of a template.
    module.Add<ViewInfo>("UIProjectSettings.ViewInfo")
        .Json("TypeName", &ViewInfo::fullTypeName)
        .Json("AssetPath", &ViewInfo::assetPath);
    module.Add<UIProjectSettings::Data>("UIProjectSettings.UIProjectSettingsData")
        .Json("ViewInfoByName", &UIProjectSettings::Data::viewInfosByName);

    using enum UIAutoSizing;
    // The using enum above brings None and the others into scope for the rest of the function, so
    // a second enum with a None could not be brought in beside it. The values are flags, so each
    // text is paired with its value.
    module.Add<UIAutoSizing>("UIAutoSizing")
        .Flags()
        .Values({{"None", None},
                 {"FlexibleWidth", FlexibleWidth},
                 {"FlexibleHeight", FlexibleHeight},
                 {"LeftAnchor", LeftAnchor},
                 {"RightAnchor", RightAnchor},
                 {"TopAnchor", TopAnchor},
                 {"BottomAnchor", BottomAnchor},
                 {"AllCorners", AllCorners}});
    // These texts carry no values, so their order has to match that of the enumerators. The nine
    // run row by row from the top, which puts "Center" fifth.
    module.Add<UIPivot>("UIPivot").Names(
        {"TopLeft", "Top", "TopRight", "Left", "Center", "Right", "BottomLeft", "Bottom", "BottomRight"});
    module.Add<Alignment>("Alignment").Names({"Left", "Center", "Right"});
    module.Add<VAlignment>("VAlignment").Names({"Top", "Center", "Bottom"});
    module.Add<AspectCorrection>("AspectCorrection").Names({"Fit", "Fill"});
    module.Add<UITextureQuad::TileMode>("UITextureQuad.TileMode").Names({"None", "Tile"});

    module.Add<UIFilledSprite, UITaperedSprite, UISpriteAnimation, UIRoundedRect>();
    // The text includes the outer class, as with "UITextureQuad.TileMode" above.
    module.Add<UIFilledSprite::FillDirection>("UIFilledSprite.FillDirection")
        .Names({"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"});
    // Named with its base by hand, like UIResourceQuad; UISprite is already in the module by now.
    module.Add<UITiledSprite>("UITiledSprite").Base<UISprite>();
}

} // namespace fizzmere::ui
