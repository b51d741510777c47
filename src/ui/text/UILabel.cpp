#include "ui/text/UILabel.h"

#include "core/math/Scalar.h"
#include "core/text/Unicode.h"
#include "core/types/TypeBuilder.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/MeshData.h"
#include "ui/widgets/UIMath.h"
#include "ui/widgets/UIProjectSettings.h"

#include <algorithm>
#include <array>

namespace fizzmere::ui {
namespace {

constexpr Vector2 AreaWithoutElement{1000, 1000};

/// How often a font's texture has started over: the glyphs that a label printed before the latest have left it.
std::uint64_t TextureRebuilds()
{
    static std::uint64_t count = 0;
    [[maybe_unused]] static const EventToken counting = Font::TextureRebuilt().Subscribe([](Font&) { ++count; });
    return count;
}

} // namespace

void UILabel::Describe(TypeBuilder<UILabel>& type)
{
    type.Name("UILabel")
        .Base<UIWidget>()
        .Field("font", &UILabel::font)
        .Field("fontStyle", &UILabel::fontStyle)
        .Property("text", &UILabel::Text, &UILabel::SetText, Stored{})
        .Field("textHeight", &UILabel::textHeight)
        .Field("maxSize", &UILabel::maxSize)
        .Field("supportEncoding", &UILabel::supportEncoding)
        .Field("dontLocalize", &UILabel::dontLocalize)
        .Field("multiLine", &UILabel::multiLine)
        .Field("fitText", &UILabel::fitText)
        .Field("autoSize", &UILabel::autoSize)
        .Field("effectStyle", &UILabel::effectStyle)
        .Field("effectColor", &UILabel::effectColor)
        .Field("effectSize", &UILabel::effectSize)
        .Field("strokeColor", &UILabel::strokeColor)
        .Field("strokeSize", &UILabel::strokeSize)
        .Field("gradientColorEnd", &UILabel::gradientColorEnd)
        .Field("applyEffectsToEmbeddedSprites", &UILabel::applyEffectsToEmbeddedSprites)
        .Field("italic", &UILabel::italic)
        .Field("useGradient", &UILabel::useGradient)
        .Field("typingProgress", &UILabel::typingProgress)
        .Field("typingLookahead", &UILabel::typingLookahead)
        .Field("typingOnStart", &UILabel::typingOnStart);
}

void UILabel::Initialize()
{
    if (const auto& settings = UIProjectSettings::Get(); settings && !font)
        font = settings->defaultFont;
    if (!dontLocalize)
        text = UIViewManager::Localize(text);
    ApplyStyle();
    isInitialized = true;
}

void UILabel::OnEnabled()
{
    Font::TextureRebuilt().Subscribe(this, [this](Font&) { MarkAsChangedInLateUpdate(this); });
    // A label that comes back as it went shows the mesh that it had, unless its glyphs have left the font's texture
    // meanwhile; whatever else changed while it was off marked it then.
    const bool types = typingOnStart && typingLookahead >= 0;
    if (types)
        typingProgress = 0;
    if (types || printedAfterRebuilds != TextureRebuilds())
        MarkAsChanged();
    UpdateGeometry();
}

void UILabel::OnDisabled()
{
    Font::TextureRebuilt().UnsubscribeAll(this);
}

void UILabel::OnDestroyed()
{
    RemoveFromMarkAsChangedInLateUpdate(this);
    UIWidget::OnDestroyed();
}

void UILabel::Update()
{
    if (typingProgress >= 1)
        return;
    const float speed = fontStyle ? fontStyle->typingSpeed : UIFontStyle::DefaultTypingSpeed;
    SetTypingProgress(text.empty() ? 1 : typingProgress + Time::DeltaTime() * speed / Utf16Length(text));
}

void UILabel::SetFont(Ref<UIFont> value)
{
    MarkMaterialsDirty();
    Change(font, value);
}

void UILabel::SetFontStyle(Ref<UIFontStyle> value)
{
    if (value == fontStyle)
        return;
    fontStyle = std::move(value);
    ApplyStyle();
}

void UILabel::ApplyStyle()
{
    if (!font || !fontStyle)
        return;
    effectStyle = fontStyle->effect;
    applyEffectsToEmbeddedSprites = fontStyle->applyEffectsToEmbeddedSprites;
    effectColor = fontStyle->shadowColor;
    effectSize = fontStyle->shadowSize;
    strokeColor = fontStyle->strokeColor;
    strokeSize = fontStyle->strokeSize;
    italic = fontStyle->italic;
    useGradient = fontStyle->gradient;
    SetColor(fontStyle->startColor);
    if (useGradient)
        gradientColorEnd = fontStyle->endColor;
    ApplyStyleSizing();
    MarkAsChanged();
}

void UILabel::ApplyStyleSizing()
{
    if (fontStyle->sizing == UIFontStyle::Sizing::None || fontStyle->fontSize <= 0)
        return;
    Vector3 scale(fontStyle->fontSize);
    if (const auto parent = Owner()->Parent(); parent && fontStyle->sizing == UIFontStyle::Sizing::WorldSpace)
        for (const int axis : {0, 1})
            if (const float parentScale = parent->WorldScale()[axis]; parentScale != 0)
                scale[axis] /= parentScale;
    Owner()->SetLocalScale(scale);
}

void UILabel::ResetStyle()
{
    fontStyle = nullptr;
    effectStyle = Effect::None;
    applyEffectsToEmbeddedSprites = true;
    effectColor = strokeColor = Color::Black();
    effectSize = strokeSize = Vector2(1);
    italic = useGradient = false;
    gradientColorEnd = Color::Gray();
    SetColor(Color::White());
    MarkAsChanged();
}

void UILabel::ChangeEffectColor(Color& setting, const Color& value)
{
    if (UIMath::IsSame(setting, value))
        return;
    setting = value;
    if (effectStyle != Effect::None)
        MarkAsChanged();
}

Ref<Material> UILabel::GetMaterial()
{
    return font ? font->GetMaterial() : nullptr;
}

bool UILabel::GetMaterials(int index, Ref<Material>& material)
{
    material = nullptr;
    return font && font->GetMaterials(index, material);
}

Vector2 UILabel::MeasurePrint(std::string_view sample, float wantedSize) const
{
    return font ? font->Measure(ToUtf16(sample), wantedSize) : Vector2();
}

void UILabel::MarkAsChanged()
{
    UIWidget::MarkAsChanged();

    // A fill sets the size itself, and a template has no text to go by until a copy has translated it.
    if (autoSize && !isFilling && font && font->IsValid() && !Owner()->IsTemplate())
        UpdateElementSize(MeasurePrint(text, textHeight > 0 ? textHeight : UIFont::MaxFontSize));
}

void UILabel::UpdateElementSize(Vector2 printedSize)
{
    for (const int axis : {0, 1})
        if (maxSize[axis] != 0)
            printedSize[axis] = Clamp(printedSize[axis], 0, maxSize[axis]);
    if (Element())
        Element()->SetSize(printedSize);
}

std::size_t UILabel::DrawAheadOf(const std::string& upcoming, std::size_t characters)
{
    return font ? DrawAheadOf(*font, upcoming, HasOutline() ? strokeSize : Vector2(0), characters) : 0;
}

std::size_t UILabel::DrawAheadOfFirstPrint(std::size_t characters)
{
    if (isInitialized)
        return DrawAheadOf(text, characters);

    // As Initialize will have it; the label itself stays as it is until then.
    Ref<UIFont> printer = font;
    if (const auto& settings = UIProjectSettings::Get(); settings && !printer)
        printer = settings->defaultFont;
    if (!printer)
        return 0;
    const std::string shown = dontLocalize ? text : UIViewManager::Localize(text);
    const bool isStyled = bool(fontStyle);
    const Effect effect = isStyled ? fontStyle->effect : effectStyle;
    const bool outlined = effect == Effect::Outline || effect == Effect::ShadowAndOutline;
    return DrawAheadOf(*printer, shown, outlined ? (isStyled ? fontStyle->strokeSize : strokeSize) : Vector2(0),
                       characters);
}

std::size_t UILabel::DrawAheadOf(UIFont& printer, const std::string& upcoming, Vector2 outline, std::size_t characters)
{
    if (!printer.IsValid() || upcoming.empty())
        return 0;
    UIFont::PrintOptions options = MakeOptions();
    // An auto-sized label takes the size of the text that it is given before it fits it.
    if (autoSize && Element())
        for (const int axis : {0, 1})
        {
            const float measured =
                printer.Measure(ToUtf16(upcoming), textHeight > 0 ? textHeight : UIFont::MaxFontSize)[axis];
            options.area[axis] = maxSize[axis] != 0 ? Clamp(measured, 0, maxSize[axis]) : measured;
        }
    const UIFont::FittedText fitted =
        fitText || !multiLine
            ? printer.FitText(upcoming, options, textHeight, multiLine)
            : UIFont::FittedText{textHeight, printer.WordWrapText(ToUtf16(upcoming), Size().x, textHeight)};
    printer.DrawAhead(std::u16string_view(fitted.text).substr(0, characters), fitted.fontSize, outline);
    return fitted.text.size();
}

Color UILabel::BottomColor() const
{
    return useGradient ? gradientColorEnd.WithAlpha(gradientColorEnd.a * Alpha()) : GetColor();
}

UIFont::PrintOptions UILabel::MakeOptions() const
{
    return {.area = Element() ? Size() : AreaWithoutElement,
            .colorTop = GetColor(),
            .colorBottom = BottomColor(),
            .alignment = GetAlignment(Pivot()),
            .vAlignment = GetVAlignment(Pivot()),
            .typeWriterLookahead = typingLookahead,
            .typeWriterProgress = typingProgress,
            .useEmbeddedSprites = supportEncoding};
}

namespace {

/// What a print of the text added to the mesh data, as it printed it: a print with the same options adds the same
/// again, so the shadow's print serves the text as well.
struct PlainPrint
{
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<int> indices;
    int firstVertex = 0;

    /// Only for a print into the first sub-mesh alone that marked no vertex to stretch.
    bool Keep(MeshData& data, int first, std::size_t firstIndex, std::size_t stretches)
    {
        if (data.numSubmeshes != 1 || data.stretches.size() != stretches)
            return false;
        firstVertex = first;
        verts.assign(data.verts.begin() + first, data.verts.end());
        uvs.assign(data.uvs.begin() + first, data.uvs.end());
        colors.assign(data.colors.begin() + first, data.colors.end());
        const std::vector<int>& all = data.GetIndices(0);
        indices.assign(all.begin() + static_cast<std::ptrdiff_t>(firstIndex), all.end());
        return true;
    }

    void AddTo(MeshData& data) const
    {
        const int shift = data.VertexCount() - firstVertex;
        data.verts.insert(data.verts.end(), verts.begin(), verts.end());
        data.uvs.insert(data.uvs.end(), uvs.begin(), uvs.end());
        data.colors.insert(data.colors.end(), colors.begin(), colors.end());
        std::vector<int>& all = data.GetIndices(0);
        for (const int index : indices)
            all.push_back(index + shift);
    }
};

/// Everything that a label's fill with its effects goes by, as it stands before the fill fits the text: two labels
/// that agree on it fit and print the same mesh, as long as no font's texture has started over in between. Copies of
/// one template that switch on together with the same text are the common case, and pooled points labels that come
/// back with one of a few texts by turns.
struct PrintInputs
{
    Weak<UIFont> font;
    std::string text;
    float textHeight = 0;
    bool multiLine = false;
    bool fitText = true;
    UIFont::PrintOptions options;
    UIFontStyle::StyleEffect effectStyle{};
    Color effectColor;
    Vector2 effectSize;
    Color strokeColor;
    Vector2 strokeSize;
    bool applyEffectsToEmbeddedSprites = true;
    std::uint64_t rebuilds = 0;

    bool operator==(const PrintInputs& other) const
    {
        const auto sameOptions = [](const UIFont::PrintOptions& a, const UIFont::PrintOptions& b) {
            return a.area == b.area && a.colorTop == b.colorTop && a.colorBottom == b.colorBottom &&
                   a.alignment == b.alignment && a.vAlignment == b.vAlignment &&
                   a.typeWriterLookahead == b.typeWriterLookahead && a.typeWriterProgress == b.typeWriterProgress &&
                   a.useEmbeddedSprites == b.useEmbeddedSprites && a.outline == b.outline;
        };
        return font.Get() == other.font.Get() && text == other.text && textHeight == other.textHeight &&
               multiLine == other.multiLine && fitText == other.fitText && sameOptions(options, other.options) &&
               effectStyle == other.effectStyle && effectColor == other.effectColor && effectSize == other.effectSize &&
               strokeColor == other.strokeColor && strokeSize == other.strokeSize &&
               applyEffectsToEmbeddedSprites == other.applyEffectsToEmbeddedSprites && rebuilds == other.rebuilds;
    }
};

/// A fill with a shadow or an outline into empty mesh data of a single sub-mesh, and what it gave.
struct KeptPrint
{
    std::optional<PrintInputs> inputs;
    std::vector<Vector3> verts;
    std::vector<Vector2> uvs;
    std::vector<Color> colors;
    std::vector<std::uint8_t> stretches;
    std::vector<int> indices;
    int shadowVertices = 0;
    int outlineVertices = 0;
    /// When it was kept or taken last, as KeptPrints counts.
    std::uint64_t used = 0;

    static bool IsSingleEmpty(MeshData& data)
    {
        return data.IsEmpty() && data.numSubmeshes == 1 && data.stretches.empty() && data.GetIndices(0).empty();
    }

    void Keep(const PrintInputs& printed, MeshData& data, int shadow, int outline)
    {
        inputs = printed;
        verts = data.verts;
        uvs = data.uvs;
        colors = data.colors;
        stretches = data.stretches;
        indices = data.GetIndices(0);
        shadowVertices = shadow;
        outlineVertices = outline;
    }

    void CopyTo(MeshData& data) const
    {
        data.verts = verts;
        data.uvs = uvs;
        data.colors = colors;
        data.stretches = stretches;
        data.GetIndices(0) = indices;
    }
};

/// The latest fills with effects. A fill without effects is left out: it costs little more than keeping it. The
/// points that a busy board scores come as labels of a few texts by turns ("50", "500", and empty ones between), so
/// a few prints are kept, the one used longest ago giving way. Only the first place takes a long print, so that the
/// others hold little: each keeps the room of the largest print that it took.
class KeptPrints
{
public:
    const KeptPrint* Find(const PrintInputs& inputs)
    {
        for (KeptPrint& print : prints)
            if (print.inputs == inputs)
            {
                print.used = ++uses;
                return &print;
            }
        return nullptr;
    }

    void Keep(const PrintInputs& printed, MeshData& data, int shadow, int outline)
    {
        KeptPrint* place = &prints.front();
        if (data.VertexCount() <= MostVerticesOfAShortPrint)
            for (KeptPrint& print : prints)
                if (print.used < place->used)
                    place = &print;
        place->Keep(printed, data, shadow, outline);
        place->used = ++uses;
    }

private:
    /// Eight glyphs with a shadow and an outline.
    static constexpr int MostVerticesOfAShortPrint = 8 * 4 * 3;

    std::array<KeptPrint, 4> prints;
    std::uint64_t uses = 0;
};

/// Kept for their room, like the plain print.
KeptPrints& Kept()
{
    static KeptPrints kept;
    return kept;
}

} // namespace

void UILabel::OnFill(MeshData& data)
{
    shadowVertices = outlineVertices = 0;
    if (!font || !font->IsValid())
    {
        printedAfterRebuilds.reset();
        return;
    }

    // A rebuild that this print sets off may take glyphs that it placed before.
    const std::uint64_t rebuildsBefore = TextureRebuilds();
    const bool fitsInBounds = fitText || !multiLine;

    // A fill that another label with the same inputs made since the font's texture last started over is taken whole:
    // its glyphs are still where it placed them, so nothing is asked of the font or printed again. A label that fits
    // its text into its bounds need not even fit it; one that grows downwards does so first, since that moves it.
    std::optional<PrintInputs> inputs;
    const bool keeps = (HasShadow() || HasOutline()) && charactersToDrawAhead.empty() && KeptPrint::IsSingleEmpty(data);
    const auto takeKept = [&] {
        inputs = PrintInputs{.font = font,
                             .text = text,
                             .textHeight = textHeight,
                             .multiLine = multiLine,
                             .fitText = fitText,
                             .options = MakeOptions(),
                             .effectStyle = effectStyle,
                             .effectColor = effectColor,
                             .effectSize = effectSize,
                             .strokeColor = strokeColor,
                             .strokeSize = strokeSize,
                             .applyEffectsToEmbeddedSprites = applyEffectsToEmbeddedSprites,
                             .rebuilds = rebuildsBefore};
        const KeptPrint* print = Kept().Find(*inputs);
        if (!print)
            return false;
        // An auto-sized label still takes the size of its text, which the print was made in.
        if (autoSize && fitsInBounds)
        {
            isFilling = true;
            FitTextInBounds();
            isFilling = false;
        }
        print->CopyTo(data);
        shadowVertices = print->shadowVertices;
        outlineVertices = print->outlineVertices;
        printedAfterRebuilds = rebuildsBefore;
        return true;
    };
    if (keeps && fitsInBounds && takeKept())
        return;

    // The element takes its new size first, so that the text is aligned in the rectangle that it ends up in.
    isFilling = true;
    const auto fitted = fitsInBounds ? FitTextInBounds() : ResizeLabelToFitTextWithFixedFontSize();
    isFilling = false;
    if (keeps && !fitsInBounds && takeKept())
        return;

    const std::uint64_t requested = PrintWithEffects(data, fitted);
    printedAfterRebuilds = rebuildsBefore;

    // A print that started the texture over placed its glyphs anew, and another label may still show the old ones;
    // what was kept before it no longer matches, since the count of rebuilds is part of the inputs.
    if (inputs && data.numSubmeshes == 1 && requested == TextureRebuilds())
    {
        inputs->rebuilds = requested;
        Kept().Keep(*inputs, data, shadowVertices, outlineVertices);
    }
}

UIFont::FittedText UILabel::FitTextInBounds()
{
    auto fitted = font->FitText(text, MakeOptions(), textHeight, multiLine);
    if (autoSize)
        UpdateElementSize(font->Measure(fitted.text, fitted.fontSize));
    return fitted;
}

UIFont::FittedText UILabel::ResizeLabelToFitTextWithFixedFontSize()
{
    const Vector2 oldSize = Size();
    std::u16string wrapped = font->WordWrapText(ToUtf16(text), oldSize.x, textHeight);
    SetSize({oldSize.x, font->Measure(wrapped, textHeight).y});
    Owner()->SetLocalPosition(Owner()->LocalPosition() - Vector3((Size() - oldSize) / 2.f, 0));
    return {textHeight, std::move(wrapped)};
}

/// The shadow, the outline and the text, which is also the order of drawing. The shadow is a copy of the text; the
/// outline is drawn once, from the outlines of the glyphs.
std::uint64_t UILabel::PrintWithEffects(MeshData& data, const UIFont::FittedText& fitted)
{
    UIFont::PrintOptions options = MakeOptions();
    const Vector2 outline = HasOutline() ? strokeSize : Vector2(0);
    font->RequestCharacters(fitted.text, fitted.fontSize, outline);
    const std::uint64_t requested = TextureRebuilds();

    if (!charactersToDrawAhead.empty())
        font->DrawAhead(std::exchange(charactersToDrawAhead, {}), fitted.fontSize, outline);

    // Kept for its room: labels print in most frames.
    static PlainPrint plain;
    bool isPlainKept = false;
    const float pixel = fitted.fontSize / 100;
    const auto printEffect = [&](Vector2 offset, const Color& color, bool keepPlain) {
        const int first = data.VertexCount();
        const std::size_t firstIndex = data.GetIndices(0).size();
        const std::size_t stretches = data.stretches.size();
        font->Print(fitted.text, fitted.fontSize, options, &data);
        if (keepPlain)
            isPlainKept = plain.Keep(data, first, firstIndex, stretches);
        for (int vertex = first; vertex < data.VertexCount(); ++vertex)
        {
            data.verts[vertex] += Vector3(offset * pixel, 0);
            data.colors[vertex] = color.WithAlpha(color.a * color.a * data.colors[vertex].a);
        }
        return data.VertexCount() - first;
    };
    shadowVertices = HasShadow() ? printEffect({effectSize.x, -effectSize.y}, effectColor, true) : 0;
    options.outline = outline;
    outlineVertices = HasOutline() ? printEffect({}, strokeColor, false) : 0;
    options.outline = {};

    // Embedded sprites without effects keep the vertices of their effects, which no triangle draws.
    if (!applyEffectsToEmbeddedSprites)
        for (int subMesh = 1; subMesh < data.numSubmeshes; ++subMesh)
            data.GetIndices(subMesh).clear();
    if (isPlainKept && data.numSubmeshes == 1)
        plain.AddTo(data);
    else
        font->Print(fitted.text, fitted.fontSize, options, &data);
    return requested;
}

bool UILabel::UpdateGeometryColorsOnly(Mesh& mesh)
{
    // Embedded sprites, and characters that are still being typed, have colours of their own.
    if (mesh.SubMeshCount() > 1 || typingProgress < 1)
        return false;

    const int textVertices = mesh.VertexCount() - shadowVertices - outlineVertices;
    if (textVertices < 0)
        return false;

    // Written in place: points labels fade in and out by the dozen.
    mesh.colors.resize(static_cast<std::size_t>(shadowVertices + outlineVertices + textVertices / 4 * 4));
    Color* color = mesh.colors.data();
    color = std::fill_n(color, shadowVertices, effectColor.WithAlpha(effectColor.a * Alpha()));
    color = std::fill_n(color, outlineVertices, strokeColor.WithAlpha(strokeColor.a * Alpha()));
    const Color top = GetColor();
    const Color bottom = BottomColor();
    for (Color* const end = mesh.colors.data() + mesh.colors.size(); color != end; color += 4)
    {
        color[0] = bottom;
        color[1] = top;
        color[2] = top;
        color[3] = bottom;
    }
    return true;
}

} // namespace fizzmere::ui
