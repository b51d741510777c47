#pragma once

#include "ui/text/UIFont.h"
#include "ui/text/bitmap/BMFont.h"
#include "ui/widgets/sprites/UIAtlas.h"

namespace fizzmere::ui {

/// Draws its characters from rectangles of one sprite of an atlas, or of the texture of a plain material.
///
/// A font with a replacement answers in that one's place, except for DefaultSize().
class UIBitmapFont : public UIFont
{
public:
    BMFont& GetBMFont() { return Last().table; }
    int TexWidth() { return GetBMFont().texWidth; }
    int TexHeight() { return GetBMFont().texHeight; }

    const Ref<UIAtlas>& Atlas() { return Last().atlas; }

    /// A font that loses its atlas goes on drawing with that one's material and region.
    void SetAtlas(Ref<UIAtlas> value);

    const std::string& SpriteName() { return GetBMFont().spriteName; }
    void SetSpriteName(const std::string& value) { Change(GetBMFont().spriteName, value); }

    /// The font's region of the texture.
    Rect UVRect();

    float DefaultSize() const { return defaultSize; }
    void SetDefaultSize(float value) { defaultSize = value; }
    float Size() { return Last().defaultSize > 0 ? Last().defaultSize : NativeSize(); }
    float NativeSize();

    // Settings for those who lay text out themselves: the printer reads none of them.
    float BaselineAdjust() { return Last().baselineAdjust; }
    void SetBaselineAdjust(float value) { Change(Last().baselineAdjust, value); }
    Vector2Int Spacing() { return Last().spacing; }
    void SetSpacing(Vector2Int value) { Change(Last().spacing, value); }
    Vector2Int Stretching() { return Last().stretching; }
    void SetStretching(Vector2Int value) { Change(Last().stretching, value); }
    float ItalicFactor() { return Last().italicFactor; }
    void SetItalicFactor(float value);
    bool UpperCaseOnly() { return Last().upperCaseOnly; }

    const Ref<UIBitmapFont>& Replacement() const { return replacement; }
    void SetReplacement(Ref<UIBitmapFont> value);

    bool IsValid() override { return bool(GetMaterial()); }
    Ref<Material> GetMaterial() override;
    float GetAscentFromFontSize(float fontSize) override;
    float GetLineHeightFromFontSize(float fontSize) override { return fontSize; }

    static void Describe(TypeBuilder<UIBitmapFont>& type);

protected:
    std::optional<GlyphInfo> GetGlyphInfo(char16_t character, float fontSize, bool calcOnly) override;
    bool DrawsFrom(const UIAtlas& other) override;

private:
    UIBitmapFont& Last() { return replacement ? replacement->Last() : *this; }

    /// For a setting of the last font of the chain.
    template <class T>
    void Change(T& setting, const std::type_identity_t<T>& value)
    {
        if (setting == value)
            return;
        setting = value;
        MarkChainAsDirty();
    }
    void MarkChainAsDirty();

    void LookUpSprite();
    void TakeRegionOfSprite();
    float ScaleFor(float fontSize);

    std::string name;
    BMFont table;
    Ref<Material> material;
    Ref<UIAtlas> atlas;
    Rect uvRect{0, 0, 1, 1};
    Ref<UIBitmapFont> replacement;

    float defaultSize = 0;
    float baselineAdjust = 0;
    Vector2Int spacing;
    Vector2Int stretching;
    float italicFactor = 0.1f;
    bool upperCaseOnly = false;

    Ref<UIAtlas::Sprite> sprite;
};

} // namespace fizzmere::ui
