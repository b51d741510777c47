#pragma once

#include "core/object/Ref.h"

#include <optional>
#include <string>
#include <string_view>

// Breaks a text into lines that fit a width.

namespace fizzmere::ui {

class IGlyphAdvanceProvider : public virtual Object
{
public:
    /// How far the character moves the pen.
    virtual float GetWidth(char16_t glyph, float fontSize) = 0;
};

/// Puts line feeds into a text so that its lines fit a width: at the last space of a line, else after its last dash,
/// else before the character that overflows. Carriage returns are dropped. A space between two digits groups the
/// thousands of a number, which moves to the next line whole: it breaks there only when the number starts its line.
class WordWrapCalculator
{
public:
    static std::u16string WordWrapText(std::u16string_view text, float areaWidth, float textSize,
                                       IGlyphAdvanceProvider& glyphs);

    explicit WordWrapCalculator(float areaWidth) : areaWidth(areaWidth) {}

    void Append(char16_t character, float advance);

    /// For markup, which never causes a break and is never broken.
    void AppendUnbroken(char16_t character, float advance);

    const std::u16string& Result() const { return result; }

private:
    /// A place where the current line may end.
    struct Break
    {
        std::size_t index = 0;

        /// The width of the line up to and including that character.
        float x = 0;
    };

    void Wrap(char16_t character, float advance);
    void StartLine(float width);

    float areaWidth;
    std::u16string result;
    float cursorX = 0;
    std::optional<Break> lastSpace;
    std::optional<Break> lastDash;
    /// A space just after a digit, which is a place to break unless a digit follows it.
    std::optional<Break> spaceAfterDigit;
};

} // namespace fizzmere::ui
