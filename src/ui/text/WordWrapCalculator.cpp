/*
 * Builds the wrapped text one character at a time, and goes back to an earlier space or dash when
 * a character overflows. Append records possible breaks, Wrap picks one, and StartLine forgets
 * them all, since they belong to the line just ended.
 */
#include "ui/text/WordWrapCalculator.h"

namespace fizzmere::ui {

std::u16string WordWrapCalculator::WordWrapText(std::u16string_view text, float areaWidth, float textSize,
                                                IGlyphAdvanceProvider& glyphs)
{
    WordWrapCalculator calculator(areaWidth);
    calculator.result.reserve(text.size());
    for (const char16_t character : text)
        calculator.Append(character, glyphs.GetWidth(character, textSize));
    return std::move(calculator.result);
}

void WordWrapCalculator::Append(char16_t character, float advance)
{
    if (character == u'\r')
        return;
    if (character == u'\n')
    {
        result += character;
        return StartLine(0);
    }
    const bool digit = character >= u'0' && character <= u'9';
    if (spaceAfterDigit)
    {
        // With width 8 and advances of 1, "costs 1 000" keeps the space after "costs" as its break
        // and becomes "costs\n1 000".
        if (!digit || !lastSpace)
            lastSpace = spaceAfterDigit;
        spaceAfterDigit.reset();
    }
    // Whether that space may end the line is known only from the character after it.
    const bool grouping = character == u' ' && !result.empty() && result.back() >= u'0' && result.back() <= u'9';
    // A line that is exactly full still fits. The test for an empty result keeps a line feed from
    // opening the text.
    if (!grouping && cursorX + advance > areaWidth && !result.empty())
        return Wrap(character, advance);

    if (grouping)
        spaceAfterDigit = Break{result.size(), cursorX + advance};
    else if (character == u' ' || character == u'-')
        (character == u' ' ? lastSpace : lastDash) = Break{result.size(), cursorX + advance};
    AppendUnbroken(character, advance);
}

void WordWrapCalculator::AppendUnbroken(char16_t character, float advance)
{
    result += character;
    cursorX += advance;
}

void WordWrapCalculator::Wrap(char16_t character, float advance)
{
    // The overflowing space itself turns into the line feed.
    if (character == u' ')
        return Append(u'\n', 0);

    if (lastSpace)
    {
        result[lastSpace->index] = u'\n';
        // What follows the space is already in the result, so its width carries over to the new
        // line.
        StartLine(cursorX - lastSpace->x);
    }
    else if (character == u'-')
    {
        // The dash stays on the full line, and the break comes after it.
        result += character;
        return Append(u'\n', 0);
    }
    else if (lastDash)
    {
        // The insertion shifts later positions, which does no harm because StartLine drops the
        // stored ones.
        result.insert(lastDash->index + 1, 1, u'\n');
        StartLine(cursorX - lastDash->x);
    }
    else
        Append(u'\n', 0);
    AppendUnbroken(character, advance);
}

void WordWrapCalculator::StartLine(float width)
{
    cursorX = width;
    lastSpace.reset();
    lastDash.reset();
    spaceAfterDigit.reset();
}

} // namespace fizzmere::ui
