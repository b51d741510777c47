/*
 * Shows one tagged text as rows of child labels, one label for each run. A build splits the text,
 * after wrapping it in WordWrap mode, brings tagStyles into line with its tags, and hands the runs
 * to reused or new labels in a container. In Fit mode it then shrinks that container, and the
 * labels with it, until the text fits. Positions and styles come last, and setters that leave the
 * runs alone refresh just those.
 */
#include "ui/text/multi_label/UIMultiLabel.h"

#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "ui/text/multi_label/TaggedText.h"
#include "ui/views/UIViewManager.h"
#include "ui/widgets/UIProjectSettings.h"

#include <algorithm>

namespace fizzmere::ui {
namespace {

/// The side of the container while its labels have their natural size.
constexpr float UnscaledContainerSize = 100;

Vector2 SizeOf(const UIMultiLabel::LabelLine& line)
{
    Vector2 size;
    for (const auto& run : line)
        size = {size.x + run.label->Size().x, std::max(size.y, run.label->Size().y)};
    return size;
}

Vector2 SizeOf(const std::vector<UIMultiLabel::LabelLine>& lines)
{
    Vector2 size;
    for (const auto& line : lines)
        size = {std::max(size.x, SizeOf(line).x), size.y + SizeOf(line).y};
    return size;
}

Weak<UIElement> CreateChildElement(std::string name, const Weak<SceneObject>& parent)
{
    const auto child = SceneObject::Create(std::move(name), parent);
    // The camera of a view draws a single layer, so a child has to share its parent's layer to be
    // seen.
    child->SetLayer(parent->Layer());
    return child->AddComponent<UIElement>();
}

} // namespace

void UIMultiLabel::Describe(TypeBuilder<UIMultiLabel>& type)
{
    // The message UIElementSizeChanged starts a full build, since both wrapping and shrinking
    // depend on the element's size.
    type.Name("UIMultiLabel")
        .Base<Component>()
        .Field("text", &UIMultiLabel::text)
        .Field("textSize", &UIMultiLabel::textSize)
        .Field("pivot", &UIMultiLabel::pivot)
        .Field("container", &UIMultiLabel::container)
        .Field("defaultFont", &UIMultiLabel::defaultFont)
        .Field("tagStyles", &UIMultiLabel::tagStyles)
        .Field("doNotLocalize", &UIMultiLabel::doNotLocalize)
        .Field("sizingMode", &UIMultiLabel::sizingMode)
        .Field("defaultFontStyle", &UIMultiLabel::defaultFontStyle)
        .Field("alpha", &UIMultiLabel::alpha)
        .Method("UIElementSizeChanged", &UIMultiLabel::UpdateLabels);
}

void UIMultiLabel::OnCreated()
{
    // Only this first text is localized; what SetText gets later is shown as it comes.
    SetText(doNotLocalize ? text : UIViewManager::Localize(text));
}

void UIMultiLabel::SetText(std::string value)
{
    text = std::move(value);
    UpdateLabels();
}

void UIMultiLabel::SetSizingMode(MultiLabelSizingMode value)
{
    sizingMode = value;
    UpdateLabels();
}

void UIMultiLabel::SetAlpha(float value)
{
    alpha = value;
    RefreshStyles();
}

void UIMultiLabel::SetPivot(UIPivot value)
{
    pivot = value;
    UpdateLabelPositions();
}

void UIMultiLabel::SetDefaultFontStyle(Ref<UIFontStyle> value)
{
    defaultFontStyle = std::move(value);
    RefreshStyles();
}

void UIMultiLabel::UpdateLabels()
{
    // The project's font is kept in defaultFont once found. With no font at all, the labels stay
    // as the last build left them.
    if (const auto& settings = UIProjectSettings::Get(); settings && !defaultFont)
        defaultFont = settings->defaultFont;
    if (!defaultFont)
        return;
    if (!container)
        container = CreateChildElement("Container", Owner());

    const bool wraps = sizingMode == MultiLabelSizingMode::WordWrap;
    const auto fontSizeOf = [this](const std::vector<std::string>& tags) { return FontSizeOf(tags); };
    // Wrapping needs font sizes before MatchTagStylesTo has run. That works because a tag without
    // a style measures as textSize, the very size that its new style receives.
    const SplitText split = SplitTaggedText(wraps ? WrapTaggedText(text, Size().x, *defaultFont, fontSizeOf) : text);
    textHasErrors = split.hasErrors;
    MatchTagStylesTo(split);

    // The last build may have left the container shrunk, while ShowRun gives the labels natural
    // sizes, which hold only at scale 1.
    ScaleContainer(1);
    AssignLabels(split);
    if (!wraps)
        ScaleContainer(FittingScale());
    UpdateLabelPositions();
    RefreshStyles();
}

/// The labels are flexible, so their boxes follow; they then fit their texts into those.
void UIMultiLabel::ScaleContainer(float scale)
{
    container->Owner()->SetLocalPosition({});
    container->SetSize(Vector2(UnscaledContainerSize * scale));
    container->DoLayout();
}

// The tighter axis decides: a text of 200x40 in an element of 100x50 gives 0.5 for its width, and
// its height asks for nothing. A text that fits stays at 1, as nothing is enlarged.
float UIMultiLabel::FittingScale() const
{
    const Vector2 needed = SizeOf(labelLines);
    float scale = 1;
    for (const int axis : {0, 1})
        if (needed[axis] > std::max(Size()[axis], 0.f))
            scale = std::min(scale, Size()[axis] / needed[axis]);
    return scale;
}

void UIMultiLabel::AssignLabels(const SplitText& split)
{
    // Inactive labels are included because the whole element may be hidden. Those switched off
    // themselves are then dropped, as they are the surplus of an earlier build.
    auto available = container->Owner()->GetComponentsInChildren<UISingleLabel>(Inactive::Include);
    std::erase_if(available, [](const Weak<UISingleLabel>& label) { return !label->Owner()->IsActiveSelf(); });

    labelLines.clear();
    std::size_t used = 0;
    for (const auto& runs : split.lines)
    {
        LabelLine& line = labelLines.emplace_back();
        for (const SplitTextEntry& run : runs)
        {
            line.push_back({used < available.size() ? available[used++] : CreateLabel(), run.tags});
            ShowRun(*line.back().label, run);
        }
    }

    // They live until the end of the frame, and another build before then must not take them.
    for (; used < available.size(); ++used)
    {
        available[used]->Owner()->SetActive(false);
        available[used]->Owner()->Destroy();
    }
}

Weak<UISingleLabel> UIMultiLabel::CreateLabel() const
{
    const auto element = CreateChildElement("label", container->Owner());
    element->SetSizeFlags(UIAutoSizing::FlexibleWidth | UIAutoSizing::FlexibleHeight);
    const auto label = element->Owner()->AddComponent<UISingleLabel>();
    label->SetPivot(UIPivot::BottomLeft);
    label->SetDontLocalize(true);
    return label;
}

void UIMultiLabel::ShowRun(UILabel& label, const SplitTextEntry& run) const
{
    const float fontSize = FontSizeOf(run.tags);
    label.Owner()->SetName(run.text);
    label.SetFont(defaultFont);
    label.SetText(run.text);
    label.SetTextHeight(fontSize);
    label.SetSize({defaultFont->Measure(defaultFont->ConvertSpriteEncodingToUnicode(run.text), fontSize).x, fontSize});
}

void UIMultiLabel::UpdateLabelPositions()
{
    if (!container || !defaultFont)
        return;
    // Label sizes already include the container's scale, but TextHeight is still the natural font
    // size, so ascents have to be scaled here.
    const float scale = container->Size().x / UnscaledContainerSize;
    const auto ascentOf = [&](const SingleLabel& run) {
        return defaultFont->GetAscentFromFontSize(run.label->TextHeight()) * scale;
    };

    // The origin is the element's centre. In a height of 100, a text of 40 with a share of 0.5
    // starts at 50 - 60 * 0.5 = 20.
    float top = Size().y / 2 - (Size().y - SizeOf(labelLines).y) * ShareBefore(GetVAlignment(pivot));
    for (const LabelLine& line : labelLines)
    {
        // The largest ascent sets the baseline. With a top of 20 and ascents of 32 and 16 it lies
        // at -12, and the box of the smaller run begins at 4.
        const float baseline = top - ascentOf(std::ranges::max(line, {}, ascentOf));
        float left = -Size().x / 2 + (Size().x - SizeOf(line).x) * ShareBefore(GetAlignment(pivot));
        for (const SingleLabel& run : line)
        {
            const Vector2 size = run.label->Size();
            run.label->Owner()->SetLocalPosition({left + size.x / 2, baseline + ascentOf(run) - size.y / 2, 0});
            left += size.x;
        }
        top -= SizeOf(line).y;
    }
}

void UIMultiLabel::MatchTagStylesTo(const SplitText& split)
{
    std::vector<std::string> tagsInText;
    for (const auto& line : split.lines)
        for (const SplitTextEntry& run : line)
            tagsInText.insert(tagsInText.end(), run.tags.begin(), run.tags.end());

    // Tags still in the text keep their settings. A new tag that occurs twice is added once, since
    // InnermostStyle finds it the second time.
    std::erase_if(tagStyles, [&](const TagStyle& style) { return std::ranges::count(tagsInText, style.tag) == 0; });
    for (const std::string& tag : tagsInText)
        if (!InnermostStyle({tag}))
            tagStyles.push_back({tag, nullptr, textSize});
}

void UIMultiLabel::RefreshStyles()
{
    for (const LabelLine& line : labelLines)
    {
        for (const auto& [label, tags] : line)
        {
            const TagStyle* const tagStyle = InnermostStyle(tags);
            // A tagged run does not fall back to defaultFontStyle: without a font style for its
            // tag, it is reset.
            const Ref<UIFontStyle> style = tags.empty() ? defaultFontStyle : tagStyle ? tagStyle->fontStyle : nullptr;
            if (style)
                label->SetFontStyle(style);
            else
                label->ResetStyle();
            label->SetAlpha(alpha);
            label->UpdateGeometry();
        }
    }
}

// Just the last tag counts: for {big, red} without a style for red the result is null, even if big
// has one. The pointer leads into tagStyles and lasts until that vector changes.
const TagStyle* UIMultiLabel::InnermostStyle(const std::vector<std::string>& tags) const
{
    const auto found = tags.empty() ? tagStyles.end() : std::ranges::find(tagStyles, tags.back(), &TagStyle::tag);
    return found == tagStyles.end() ? nullptr : &*found;
}

float UIMultiLabel::FontSizeOf(const std::vector<std::string>& tags) const
{
    const TagStyle* const style = InnermostStyle(tags);
    return style ? style->size : textSize;
}

} // namespace fizzmere::ui
