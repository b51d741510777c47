/*
 * Lays out text as quads, measures it, and finds the size at which it fits an area. Print asks the
 * font for its characters and runs a Printer over the text, which appends to the mesh or, without
 * one, only tracks the extent. Measuring is that same pass, so FitText and its bisection judge
 * sizes by the layout that is drawn. Embedded sprites travel through the text as private-use
 * characters, which TryGetGlyphInfo turns back into sprites on a second sub-mesh. Changes to a
 * related atlas come back through MarkAsDirty to the labels.
 */
#include "ui/text/UIFont.h"

#include "core/math/Scalar.h"
#include "core/text/Text.h"
#include "core/text/Unicode.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/scene/Scene.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/MeshData.h"
#include "ui/widgets/UIProjectSettings.h"
#include "ui/widgets/sprites/UIAtlas.h"

#include <algorithm>

namespace fizzmere::ui {
namespace {

constexpr int SpriteSubMesh = 1;

/// Where the copies of a glyph that has no outline of its own go, in steps of the outline's reach.
constexpr Vector2 OutlineCopyDirections[] = {{1, -1}, {-1, -1}, {1, 1}, {-1, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}};

Ref<UIAtlas> DefaultAtlas()
{
    const auto& settings = UIProjectSettings::Get();
    return settings ? settings->defaultAtlas : nullptr;
}

/// How much of each character shows while a text is being typed.
class TypeWriterEffect
{
public:
    // Without typing the limit stays at the text's length, which leaves each character fully
    // visible. The length must not be zero while typing; Print returns early for an empty text.
    TypeWriterEffect(const UIFont::PrintOptions& options, float length) : stopRenderingAtIndex(length)
    {
        if (!(options.typeWriterProgress < 1))
            return;
        lookAhead = static_cast<float>(options.typeWriterLookahead);
        // Runs from -lookAhead - 1, where nothing shows, towards the last index, where all does.
        // With 10 characters, a lookahead of 1 and progress 0.5 it is 3.5: index 3 is full, 4 is
        // at 0.75, 5 at 0.25 and 6 hidden.
        stopRenderingAtIndex = Lerp(-lookAhead / length, 1.f, options.typeWriterProgress) * length - 1;
    }

    float Visibility(int index) const
    {
        const float ahead = static_cast<float>(index) - stopRenderingAtIndex;
        // A lookahead of -1 would make the divisor below zero, so it switches characters on
        // without a fade.
        if (lookAhead == -1)
            return ahead < 0 ? 1 : 0;
        return Clamp01(1 - ahead / (lookAhead + 1));
    }

private:
    float lookAhead = 0;
    float stopRenderingAtIndex;
};

/// One pass over a text. The pen starts at the top left of the area, and y is up.
class Printer
{
public:
    /// The vertices that it adds follow those that the mesh has.
    Printer(UIFont& font, float size, const UIFont::PrintOptions& options, MeshData* mesh)
        : font(font),
          size(size),
          ascent(font.GetAscentFromFontSize(size)),
          options(options),
          mesh(mesh),
          firstVertex(mesh ? mesh->VertexCount() : 0),
          firstVertexOfLine(firstVertex)
    {}

    Vector2 Print(std::u16string_view text)
    {
        const TypeWriterEffect typeWriter(options, static_cast<float>(text.size()));
        for (int index = 0; index < std::ssize(text); ++index)
        {
            if (text[index] == u'\n')
                NextLine();
            else if (const auto glyph = font.TryGetGlyphInfo(text[index], size, !mesh))
                PrintGlyph(text[index], *glyph, typeWriter.Visibility(index));
        }
        CompleteLine();

        // cursor.y is zero or below on ordinary spacing: two lines of size 20 with a spacing of
        // 0.1 end at -22, which gives a height of 42.
        const float printedHeight = size - cursor.y;
        // The height is known only now, so the whole text moves at the end: 42 in an area of 100
        // at a share of 0.5 shifts by -29, which is down.
        MoveVertices(firstVertex, {0, (printedHeight - options.area.y) * ShareBefore(options.vAlignment)});
        return {printedWidth, printedHeight};
    }

private:
    /// The glyph lays the text out, in the outline's print too.
    void PrintGlyph(char16_t character, const UIFont::GlyphInfo& glyph, float visibility)
    {
        // The cursor marks the top of the line; glyph boxes are measured from the baseline, which
        // lies the ascent below it.
        const Vector2 pen = cursor - Vector2(0, ascent);
        const Rect box = Rect::FromPosition(pen + glyph.box.Min(), glyph.box.Size());
        if (box.width > 0)
        {
            lineRight = box.XMax();
            printedWidth = std::max(printedWidth, lineRight);
        }
        // Advances before the visibility test, so that characters still hidden keep their place
        // and the text does not shift while it is typed.
        cursor.x += glyph.advance;
        if (!mesh || visibility <= 0)
            return;
        if (options.outline == Vector2(0))
            return AddQuad(glyph, box, visibility);
        // The outline glyph has a larger box of its own but starts from the same pen, so it lines
        // up with the text printed separately.
        if (const auto outline = font.TryGetOutlineGlyphInfo(character, size, options.outline))
            return AddQuad(*outline, Rect::FromPosition(pen + outline->box.Min(), outline->box.Size()), visibility);
        const Vector2 reach = options.outline * (size / 100);
        for (const Vector2& direction : OutlineCopyDirections)
            AddQuad(glyph, Rect::FromPosition(box.Min() + direction * reach, box.Size()), visibility);
    }

    /// A character that is being typed fades in while it shrinks from twice its size.
    void AddQuad(const UIFont::GlyphInfo& glyph, const Rect& box, float visibility)
    {
        for (const Vector2& corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)})
        {
            // Grows the quad about its centre: at visibility 0.5 the corners lie at -0.25 and
            // 1.25, one and a half times the size.
            const Vector2 position = box.Min() + box.Size() * (corner + (corner - 0.5f) * (1 - visibility));
            const Color& textColor = corner.y == 0 ? options.colorBottom : options.colorTop;
            // A sprite keeps its own colours and takes just the alpha of the top colour.
            const Color color = glyph.ignoreColor ? Color::White().WithAlpha(options.colorTop.a) : textColor;
            mesh->AddVertex({position, 0}, glyph.uv.Min() + glyph.uv.Size() * corner,
                            color.WithAlpha(color.a * visibility));
        }
        mesh->AddTrianglesForQuad(glyph.subMesh);
        // Raised only when a quad uses the sub-mesh, so a text without sprites does not ask for
        // the sprite material.
        mesh->numSubmeshes = std::max(mesh->numSubmeshes, glyph.subMesh + 1);
    }

    void CompleteLine()
    {
        // The printed width includes trailing spaces through the cursor, while the alignment below
        // goes by lineRight.
        printedWidth = std::max(printedWidth, cursor.x);
        MoveVertices(firstVertexOfLine, {(options.area.x - lineRight) * ShareBefore(options.alignment), 0});
    }

    void NextLine()
    {
        // Must come before the resets, as it aligns the finished line by lineRight and
        // firstVertexOfLine.
        CompleteLine();
        cursor = {0, cursor.y - size * (1 + font.lineSpacingModifier)};
        lineRight = 0;
        firstVertexOfLine = mesh ? mesh->VertexCount() : 0;
    }

    void MoveVertices(int first, Vector2 offset)
    {
        for (int i = first; mesh && i < mesh->VertexCount(); ++i)
            mesh->verts[i] += Vector3(offset, 0);
    }

    UIFont& font;
    const float size;
    const float ascent;
    // Held by reference, so the options must outlive the printer.
    const UIFont::PrintOptions& options;
    MeshData* const mesh;
    // Must stay declared above firstVertexOfLine, which is initialized from it.
    const int firstVertex;

    Vector2 cursor;
    float printedWidth = 0;

    /// Where the last visible glyph of the line ends; trailing spaces do not count for alignment.
    float lineRight = 0;
    int firstVertexOfLine;
};

} // namespace

UIFont::GlyphInfo UIFont::EmbeddedSprite::GetEmbeddedSpriteInfo(float fontSize, UIFont& font) const
{
    GlyphInfo glyph{.subMesh = SpriteSubMesh, .ignoreColor = true};
    // Without the atlas or the sprite, a square with empty texture coordinates still takes up room
    // in the line.
    float aspect = 1;
    const Ref<UIAtlas> atlas = DefaultAtlas();
    if (const auto sprite = atlas ? atlas->GetSprite(spriteName) : nullptr; sprite && sprite->outer.height != 0)
    {
        aspect = sprite->outer.width / sprite->outer.height;
        glyph.uv = atlas->TexCoordsOf(sprite->outer);
    }

    const float size = fontSize * (1 + scaleModifier);
    // With size 20, line height 24 and ascent 15, the box runs from -4 to 15, so a sprite twice as
    // wide as high is 38 wide.
    const float bottom = size - font.GetLineHeightFromFontSize(size);
    const float height = font.GetAscentFromFontSize(size) - bottom;
    glyph.box = {0, bottom, aspect * height, height};
    glyph.advance = glyph.box.width;
    return glyph;
}

void UIFont::Describe(TypeBuilder<UIFont>& type)
{
    type.Name("UIFont")
        .Abstract()
        .Field("embeddedSprites", &UIFont::embeddedSprites)
        .Field("lineSpacingModifier", &UIFont::lineSpacingModifier);
}

UIFont::UIFont()
{
    // Runs when an atlas changes, not during construction, so DrawsFrom reaches the override of
    // the derived font.
    UIAtlas::Dirtied().Subscribe(this, [this](const UIAtlas& atlas) {
        if (DrawsFrom(atlas))
            MarkAsDirty();
    });
}

bool UIFont::DrawsFrom(const UIAtlas& atlas)
{
    return !embeddedSprites.empty() && UIAtlas::CheckIfRelated(&atlas, DefaultAtlas().Get());
}

bool UIFont::GetMaterials(int index, Ref<Material>& material)
{
    if (index == 0)
    {
        // True even when the material is null, as for a font that is not valid: the sub-mesh
        // exists all the same.
        material = GetMaterial();
        return true;
    }
    const Ref<UIAtlas> atlas = index == SpriteSubMesh && !embeddedSprites.empty() ? DefaultAtlas() : nullptr;
    material = atlas ? atlas->SpriteMaterial() : nullptr;
    return bool(atlas);
}

std::optional<UIFont::GlyphInfo> UIFont::TryGetGlyphInfo(char16_t character, float fontSize, bool calcOnly)
{
    if (character < PrivateUnicodeStart || character >= PrivateUnicodeEnd)
        return GetGlyphInfo(character, fontSize, calcOnly);
    // The offset is the sprite's index, so 0xE002 means embeddedSprites[2]. An index past the list
    // prints a question mark.
    const int position = character - PrivateUnicodeStart;
    if (position >= std::ssize(embeddedSprites))
        return GetGlyphInfo(u'?', fontSize, calcOnly);
    return embeddedSprites[position].GetEmbeddedSpriteInfo(fontSize, *this);
}

std::optional<UIFont::GlyphInfo> UIFont::TryGetOutlineGlyphInfo(char16_t character, float fontSize, Vector2 outline)
{
    if (character < PrivateUnicodeStart || character >= PrivateUnicodeEnd)
        return GetOutlineGlyphInfo(character, fontSize, outline);
    if (character - PrivateUnicodeStart >= std::ssize(embeddedSprites))
        return GetOutlineGlyphInfo(u'?', fontSize, outline);
    // Having no outline makes the printer fall back to shifted copies of the sprite. The range
    // tests here must match those of TryGetGlyphInfo, or text and outline would show different
    // glyphs.
    return std::nullopt;
}

float UIFont::GetWidth(char16_t glyph, float fontSize)
{
    return TryGetGlyphInfo(glyph, fontSize, true).value_or(GlyphInfo()).advance;
}

Vector2 UIFont::Print(std::u16string_view text, float wantedSize, const PrintOptions& options, MeshData* meshData)
{
    if (!IsValid() || text.empty())
        return {};
    // Asks for the whole text before the first glyph is read, because making room for later
    // characters may move earlier ones in the texture.
    if (meshData)
        RequestCharactersInTexture(text, wantedSize, options.outline);
    return Printer(*this, wantedSize, options, meshData).Print(text);
}

UIFont::FittedText UIFont::FitText(std::string_view text, const PrintOptions& options, float maxFontSize, bool wordwrap)
{
    const float maxSize = maxFontSize > 0 ? maxFontSize : MaxFontSize;
    // A line is as high as the font size, so the area's height is the natural first guess, capped
    // by the limit.
    FittedText fitted{Clamp(options.area.y, 0, maxSize),
                      options.useEmbeddedSprites ? ConvertSpriteEncodingToUnicode(std::string(text)) : ToUtf16(text)};
    if (wordwrap)
        fitted = SearchWrappedSize(fitted.text, options.area, fitted.fontSize, maxSize);

    // The 1 comes first, so that it wins over the not-a-number of an empty area.
    const Vector2 fill = FillOf(fitted, options.area);
    // Only ever shrinks. A text that fills twice the width at size 40 ends at 20, with its line
    // breaks kept as they are.
    fitted.fontSize /= std::max({1.f, fill.x, fill.y});
    return fitted;
}

/// A bisection that settles for a size that nearly fills the area. When none fits, it gives the last that it tried.
UIFont::FittedText UIFont::SearchWrappedSize(std::u16string_view text, Vector2 area, float firstSize, float maxSize)
{
    constexpr int MaxTries = 10;
    constexpr float GoodFill = 0.95f;

    FittedText best;
    FittedText tried;
    float size = firstSize;
    float step = firstSize / 2;
    // The step halves on both outcomes: from 100, a miss leads to 50, a fit there to 75, and the
    // next move is 12.5.
    for (int i = 0; i < MaxTries; ++i, step /= 2)
    {
        tried = {size, WordWrapText(text, area.x, size)};
        const Vector2 fill = FillOf(tried, area);
        if (fill.x > 1 || fill.y > 1)
        {
            size -= step;
            continue;
        }
        if (size > best.fontSize)
            best = tried;
        if ((fill.x >= GoodFill && fill.y >= GoodFill) || best.fontSize >= maxSize)
            break;
        size += step;
    }
    // With no fit, the caller gets the smallest size tried and shrinks it further by its fill.
    return best.fontSize > 0 ? best : tried;
}

Vector2 UIFont::FillOf(const FittedText& fitted, Vector2 area)
{
    // Rounding tolerates a fraction of a unit: 100.6 in an area of 100.2 counts as 100 / 101,
    // which fits.
    return glm::floor(Measure(fitted.text, fitted.fontSize)) / glm::ceil(area);
}

std::u16string UIFont::WordWrapText(std::u16string_view text, float areaWidth, float textSize)
{
    return WordWrapCalculator::WordWrapText(text, areaWidth, textSize, *this);
}

std::u16string UIFont::ConvertSpriteEncodingToUnicode(std::string text) const
{
    for (char32_t symbol = PrivateUnicodeStart; const EmbeddedSprite& sprite : embeddedSprites)
    {
        // Encodings are replaced in list order, so one that is part of a longer encoding breaks up
        // the longer one if it comes first.
        if (!sprite.encoding.empty() && ContainsText(text, sprite.encoding))
            text = ReplaceAll(text, sprite.encoding, ToUtf8(symbol));
        // Counts sprites that were skipped too, which keeps each symbol tied to its index in
        // embeddedSprites.
        ++symbol;
    }
    return ToUtf16(text);
}

void UIFont::MarkAsDirty()
{
    // Inactive labels are included, so that they do not show outdated quads when they are switched
    // on.
    for (const Weak<UILabel>& label : Scene::FindComponents<UILabel>(Inactive::Include))
    {
        if (label->GetFont() != this)
            continue;
        label->MarkMaterialsDirty();
        label->MarkAsChanged();
    }
}

} // namespace fizzmere::ui
