#pragma once

#include "engine/render/Material.h"
#include "ui/text/UIFont.h"

namespace fizzmere::ui {

/// At size 20 every character is a box of 8 x 12 that advances by 10, on a baseline 16 below the line's top. A space
/// has no box, "W" is five times as wide, and control characters are missing. "[C]" is a square sprite. The outline
/// of a character is its box grown by the outline, unless the font is told that it has no outlines.
class BlockFont : public UIFont
{
public:
    BlockFont() { embeddedSprites = {{"coin", "[C]"}}; }

    bool hasOutlines = true;

    bool IsValid() override { return true; }
    Ref<Material> GetMaterial() override { return material; }
    float GetAscentFromFontSize(float fontSize) override { return fontSize * 0.8f; }
    float GetLineHeightFromFontSize(float fontSize) override { return fontSize; }

protected:
    std::optional<GlyphInfo> GetGlyphInfo(char16_t character, float fontSize, bool /*calcOnly*/) override
    {
        if (character < u' ')
            return std::nullopt;
        const Rect box = character == u' ' ? Rect() : Rect{0, 0, fontSize * 0.4f, fontSize * 0.6f};
        return GlyphInfo{.advance = fontSize * (character == u'W' ? 2.5f : 0.5f), .box = box};
    }

    std::optional<GlyphInfo> GetOutlineGlyphInfo(char16_t character, float fontSize, Vector2 outline) override
    {
        auto glyph = GetGlyphInfo(character, fontSize, false);
        if (!hasOutlines || !glyph)
            return std::nullopt;
        const Vector2 reach = outline * (fontSize / 100);
        if (glyph->box.width > 0)
            glyph->box = Rect::FromMinMax(glyph->box.Min() - reach, glyph->box.Max() + reach);
        return glyph;
    }

private:
    Ref<Material> material = New<Material>();
};

} // namespace fizzmere::ui
