#pragma once

#include "ui/text/UIFont.h"
#include "ui/text/UIFontStyle.h"
#include "ui/widgets/UIWidget.h"

#include <cstdint>
#include <optional>
#include <string>

namespace fizzmere::ui {

/// The text widget. It shrinks its text until it fits the element, unless it is multi-line with fitting off: then it
/// keeps its font size and grows downwards. The pivot aligns the text.
///
/// When it is first active it translates its text, applies its style and, if it has no font, takes the default one.
class UILabel : public UIWidget
{
public:
    using Effect = UIFontStyle::StyleEffect;

    const std::string& Text() const { return text; }
    void SetText(const std::string& value) { Change(text, value); }

    const Ref<UIFont>& GetFont() const { return font; }
    void SetFont(Ref<UIFont> value);

    /// A style overwrites the colours and effects; taking it away leaves them as they are.
    const Ref<UIFontStyle>& FontStyle() const { return fontStyle; }
    void SetFontStyle(Ref<UIFontStyle> value);
    void ApplyStyle();

    /// No style, white and without effects, like a new label.
    void ResetStyle();

    /// The font size; 0 is the largest that fits.
    float TextHeight() const { return textHeight; }
    void SetTextHeight(float value) { Store(textHeight, value); }

    bool MultiLine() const { return multiLine; }
    void SetMultiLine(bool value) { Change(multiLine, value); }
    bool FitText() const { return fitText; }
    void SetFitText(bool value) { Store(fitText, value); }
    float LineWidth() const { return Size().x; }

    /// Gives the element the size of the text, at once, up to MaxSize(); an axis of 0 has no limit.
    bool AutoSize() const { return autoSize; }
    void SetAutoSize(bool value) { Store(autoSize, value); }
    Vector2 MaxSize() const { return maxSize; }
    void SetMaxSize(Vector2 value) { Store(maxSize, value); }

    /// Whether a fitted text shows the font's embedded sprites.
    bool SupportEncoding() const { return supportEncoding; }
    void SetSupportEncoding(bool value) { Change(supportEncoding, value); }
    bool DontLocalize() const { return dontLocalize; }
    void SetDontLocalize(bool value) { Change(dontLocalize, value); }

    Effect EffectStyle() const { return effectStyle; }
    void SetEffectStyle(Effect value) { Change(effectStyle, value); }
    bool ApplyEffectsToEmbeddedSprites() const { return applyEffectsToEmbeddedSprites; }
    void SetApplyEffectsToEmbeddedSprites(bool value) { Change(applyEffectsToEmbeddedSprites, value); }

    // The shadow and the outline. Their sizes are in hundredths of the font size.
    const Color& EffectColor() const { return effectColor; }
    void SetEffectColor(const Color& value) { ChangeEffectColor(effectColor, value); }
    Vector2 EffectSize() const { return effectSize; }
    void SetEffectSize(Vector2 value) { Change(effectSize, value); }
    const Color& StrokeColor() const { return strokeColor; }
    void SetStrokeColor(const Color& value) { ChangeEffectColor(strokeColor, value); }
    Vector2 StrokeSize() const { return strokeSize; }
    void SetStrokeSize(Vector2 value) { Change(strokeSize, value); }

    /// Only stored: no font draws a slant.
    bool Italic() const { return italic; }
    void SetItalic(bool value) { Change(italic, value); }

    bool UseGradient() const { return useGradient; }
    void SetUseGradient(bool value) { Change(useGradient, value); }
    const Color& GradientColorEnd() const { return gradientColorEnd; }
    void SetGradientColorEnd(const Color& value) { Store(gradientColorEnd, value); }

    /// Below 1 the text is being typed, and the progress grows by itself.
    float TypingProgress() const { return typingProgress; }
    void SetTypingProgress(float value) { Store(typingProgress, value); }
    int TypingLookahead() const { return typingLookahead; }
    void SetTypingLookahead(int value) { Store(typingLookahead, value < 0 ? -1 : value); }

    /// Needs a look-ahead of 0 or more.
    bool TypingOnStart() const { return typingOnStart; }
    void SetTypingOnStart(bool value) { Store(typingOnStart, value); }

    /// Has the font draw these characters, at the size and with the outline of the label's next print, so that a text
    /// of them to come prints without drawing new glyphs; the font keeps them until UIFont::ForgetDrawnAhead.
    void DrawAhead(std::u16string characters) { charactersToDrawAhead = std::move(characters); }

    /// Has the font draw, now, the glyphs of a text that the label is to show later, at the size that the label as it
    /// stands would fit it to and with its outline, so that printing it then draws no new glyphs. The label itself is
    /// left as it is; a label that has never been active has no font yet, and draws nothing. With a count, only the
    /// glyphs of that many characters of the fitted text from its start: the font draws no glyph ahead twice, so a
    /// text can be drawn a few characters a frame. Gives how many characters the fitted text has, 0 for none drawn.
    std::size_t DrawAheadOf(const std::string& upcoming, std::size_t characters = std::u16string::npos);

    /// The same for the label's own text as it will first print it, also while it has never been active: translated,
    /// in its style and with the default font when it has none, as its first activation makes it.
    std::size_t DrawAheadOfFirstPrint(std::size_t characters = std::u16string::npos);

    /// The size of a text as it stands: not wrapped, and without embedded sprites.
    Vector2 MeasurePrint(std::string_view sample, float wantedSize) const;

    Ref<Material> GetMaterial() override;
    bool GetMaterials(int index, Ref<Material>& material) override;
    void MarkAsChanged() override;

    static void Describe(TypeBuilder<UILabel>& type);

protected:
    /// Its print places its glyphs in the font's texture.
    bool FillsAhead() const override { return false; }
    void Initialize() override;
    void OnFill(MeshData& data) override;
    bool UpdateGeometryColorsOnly(Mesh& mesh) override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void Update() override;

private:
    /// Unlike Change, it marks the label even for an equal value, which makes an auto-sized one measure again.
    template <class T>
    void Store(T& setting, const std::type_identity_t<T>& value)
    {
        setting = value;
        MarkAsChanged();
    }
    void ChangeEffectColor(Color& setting, const Color& value);
    void ApplyStyleSizing();

    /// The colour of the text's lower edge; the upper edge has the label's own.
    Color BottomColor() const;
    UIFont::PrintOptions MakeOptions() const;
    UIFont::FittedText FitTextInBounds();
    UIFont::FittedText ResizeLabelToFitTextWithFixedFontSize();
    void UpdateElementSize(Vector2 printedSize);

    bool HasShadow() const { return effectStyle == Effect::Shadow || effectStyle == Effect::ShadowAndOutline; }
    bool HasOutline() const { return effectStyle == Effect::Outline || effectStyle == Effect::ShadowAndOutline; }
    /// Gives the count of the fonts' texture rebuilds once its glyphs are in the texture.
    std::uint64_t PrintWithEffects(MeshData& data, const UIFont::FittedText& fitted);
    std::size_t DrawAheadOf(UIFont& printer, const std::string& upcoming, Vector2 outline, std::size_t characters);

    Ref<UIFont> font;
    Ref<UIFontStyle> fontStyle;
    std::string text;
    float textHeight = 0;
    Vector2 maxSize;
    bool supportEncoding = true;
    bool dontLocalize = false;
    bool multiLine = false;
    bool fitText = true;
    bool autoSize = false;

    Effect effectStyle = Effect::None;
    Color effectColor = Color::Black();
    Vector2 effectSize{1};
    Color strokeColor = Color::Black();
    Vector2 strokeSize{1};
    Color gradientColorEnd = Color::Gray();
    bool applyEffectsToEmbeddedSprites = true;
    bool italic = false;
    bool useGradient = false;

    float typingProgress = 1;
    int typingLookahead = -1;
    bool typingOnStart = false;

    bool isFilling = false;
    /// Set when it is first active: its text is translated and its style applied from then on.
    bool isInitialized = false;
    std::u16string charactersToDrawAhead;

    /// The count of fonts' texture rebuilds when the latest fill began; none before the first fill.
    std::optional<std::uint64_t> printedAfterRebuilds;

    /// Those of the latest fill, which come before the text's.
    int shadowVertices = 0;
    int outlineVertices = 0;
};

/// Exposes a label's text under a name that bindings can use.
class LabelText : public Component
{
public:
    Weak<UILabel> label;

    const std::string& Text() const { return label->Text(); }
    void SetText(const std::string& value) { label->SetText(value); }
};

} // namespace fizzmere::ui
