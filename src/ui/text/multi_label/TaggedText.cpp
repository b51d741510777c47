/*
 * Cuts tagged text at its tags and line feeds, then either collects the runs by line or wraps the
 * whole text to a width. Both paths pass the pieces in order to an OpenTags, whose state lasts
 * across line feeds. Splitting drops the tags and stores the open names with each run. Wrapping
 * keeps the tags in its result and uses the open names to choose the font size.
 */
#include "ui/text/multi_label/TaggedText.h"

#include "core/text/Pattern.h"
#include "core/text/Unicode.h"
#include "ui/text/UIFont.h"

#include <algorithm>

namespace fizzmere::ui {
namespace {

/// Runs alternate with the tags and line feeds between them; the first and the last piece are runs.
std::vector<std::string> SplitIntoPieces(std::string_view text)
{
    // The group keeps the separators among the pieces: "Hi <b>you</b>" gives "Hi ", "<b>", "you",
    // "</b>" and an empty run.
    static const Pattern separators(R"((</?\w+>|\n))");
    return separators.Split(text);
}

// Tracks the open tags in the order they were opened. Tags may overlap: "<b><i></b></i>" ends
// balanced.
class OpenTags
{
public:
    /// Follows a piece that is a tag; false for any other.
    bool Read(const std::string& piece)
    {
        static const Pattern tag(R"(^<(/?)(\w+)>$)");
        const auto match = tag.Find(piece);
        if (!match)
            return false;

        const std::string& name = match->groups[2];
        if (match->groups[1].empty())
            names.push_back(name);
        else if (const auto found = std::find(names.rbegin(), names.rend(), name); found != names.rend())
            names.erase(std::prev(found.base()));
        else
            hadStrayClose = true;
        return true;
    }

    const std::vector<std::string>& Names() const { return names; }
    bool AreBalanced() const { return names.empty() && !hadStrayClose; }

private:
    std::vector<std::string> names;
    bool hadStrayClose = false;
};

// Sorts characters into tags, square brackets and plain text, and hands plain text alone to the
// breaking logic. The depths persist between calls, so characters must come in text order.
class MultiLabelWordWrapCalculator
{
public:
    MultiLabelWordWrapCalculator(float areaWidth, UIFont& font) : lines(areaWidth), font(font) {}

    void Append(char16_t character, float size)
    {
        if (character == u'<' || tagDepth > 0)
            AppendToTag(character);
        else if (character == u'[' || bracketDepth > 0)
            AppendToBrackets(character, size);
        else
            lines.Append(character, font.GetWidth(character, size));
    }

    const std::u16string& Result() const { return lines.Result(); }

private:
    void AppendToTag(char16_t character)
    {
        // The closing ">" arrives while the depth is still above 0, so it takes no width either.
        tagDepth += (character == u'<') - (character == u'>');
        lines.AppendUnbroken(character, 0);
    }

    /// The whole sequence is measured at its closing bracket.
    void AppendToBrackets(char16_t character, float size)
    {
        bracketDepth += (character == u'[') - (character == u']');
        if (character == u'[')
        {
            sequence.clear();
            sequenceWidth = 0;
        }
        sequence += character;
        sequenceWidth += font.GetWidth(character, size);
        // Earlier characters of the sequence went in with width 0, so the closing bracket brings
        // the full width. It causes no break itself, but the next plain character may.
        lines.AppendUnbroken(character, character == u']' ? WidthOfSequence(size) : 0);
    }

    float WidthOfSequence(float size) const
    {
        const auto sprite =
            std::ranges::find(font.embeddedSprites, ToUtf8(sequence), &UIFont::EmbeddedSprite::encoding);
        // A sequence that encodes no sprite is as wide as its characters, brackets included.
        return sprite == font.embeddedSprites.end() ? sequenceWidth : sprite->GetEmbeddedSpriteInfo(size, font).advance;
    }

    WordWrapCalculator lines;
    UIFont& font;
    int tagDepth = 0;
    int bracketDepth = 0;
    std::u16string sequence;
    float sequenceWidth = 0;
};

} // namespace

SplitText SplitTaggedText(std::string_view text)
{
    SplitText split;
    // The first line must exist before a run can be added to it.
    split.lines.emplace_back();
    OpenTags tags;
    for (const std::string& piece : SplitIntoPieces(text))
    {
        if (piece == "\n")
            split.lines.emplace_back();
        else if (!tags.Read(piece))
            split.lines.back().push_back({piece, tags.Names()});
    }
    split.hasErrors = !tags.AreBalanced();
    return split;
}

std::string WrapTaggedText(std::string_view text, float areaWidth, UIFont& font, const FontSizeOfTags& fontSizeOf)
{
    // One calculator serves all pieces, so a word that runs across a tag can still break at a
    // space before it.
    MultiLabelWordWrapCalculator calculator(areaWidth, font);
    OpenTags tags;
    for (const std::string& piece : SplitIntoPieces(text))
    {
        // Reading the piece first makes a tag's size apply from the text right after it.
        tags.Read(piece);
        const float size = fontSizeOf(tags.Names());
        for (const char16_t character : ToUtf16(piece))
            calculator.Append(character, size);
    }
    return ToUtf8(calculator.Result());
}

} // namespace fizzmere::ui
