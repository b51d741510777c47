#pragma once

#include "ui/text/UILabel.h"

#include <string>
#include <vector>

// Labels that show texts with tags, each run in its own style.

namespace fizzmere::ui {

struct SplitText;
struct SplitTextEntry;

/// A label that belongs to a UIMultiLabel.
class UISingleLabel : public UILabel
{};

enum class MultiLabelSizingMode
{
    Fit,     ///< Shrinks everything until it fits the element.
    WordWrap ///< Wraps to the element's width.
};

/// The look of the runs whose innermost tag is this one.
struct TagStyle
{
    std::string tag;
    Ref<UIFontStyle> fontStyle;
    float size = 0;
};

/// Shows a text with tags, such as "Win <big>50</big> coins", in several styles. Each run is a child label, and the
/// runs of a line share their baseline.
class UIMultiLabel : public Component
{
public:
    static constexpr float DefaultTextSize = 20;

    struct SingleLabel
    {
        Weak<UISingleLabel> label;
        std::vector<std::string> tags;
    };
    using LabelLine = std::vector<SingleLabel>;

    /// Every build adds the tags that are new in the text, and drops those that have left it.
    std::vector<TagStyle> tagStyles;

    /// The project's default font, unless set.
    Ref<UIFont> defaultFont;
    bool doNotLocalize = false;

    /// Holds the labels; made on first use.
    Weak<UIElement> container;

    const std::string& Text() const { return text; }
    void SetText(std::string value);

    /// The font size outside tags, and of new tags.
    float TextSize() const { return textSize; }

    MultiLabelSizingMode SizingMode() const { return sizingMode; }
    void SetSizingMode(MultiLabelSizingMode value);
    float Alpha() const { return alpha; }
    void SetAlpha(float value);
    UIPivot Pivot() const { return pivot; }
    void SetPivot(UIPivot value);
    const Ref<UIFontStyle>& DefaultFontStyle() const { return defaultFontStyle; }
    void SetDefaultFontStyle(Ref<UIFontStyle> value);

    Vector2 Size() const { return GetElementSize(*this); }
    const std::vector<LabelLine>& LabelLines() const { return labelLines; }

    /// Whether the tags of the latest build were unbalanced.
    bool DoesTextHaveErrors() const { return textHasErrors; }

    void UpdateLabels();
    void RefreshStyles();

    static void Describe(TypeBuilder<UIMultiLabel>& type);

protected:
    void OnCreated() override;

private:
    void ScaleContainer(float scale);
    void AssignLabels(const SplitText& split);
    Weak<UISingleLabel> CreateLabel() const;
    void ShowRun(UILabel& label, const SplitTextEntry& run) const;
    float FittingScale() const;
    void UpdateLabelPositions();

    void MatchTagStylesTo(const SplitText& split);
    const TagStyle* InnermostStyle(const std::vector<std::string>& tags) const;
    float FontSizeOf(const std::vector<std::string>& tags) const;

    std::string text = "New Label";
    float textSize = DefaultTextSize;
    float alpha = 1;
    UIPivot pivot = UIPivot::Center;
    MultiLabelSizingMode sizingMode = MultiLabelSizingMode::Fit;
    Ref<UIFontStyle> defaultFontStyle;

    std::vector<LabelLine> labelLines;
    bool textHasErrors = false;
};

} // namespace fizzmere::ui
