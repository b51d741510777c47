/*
 * Records the arguments of two kinds of font request in separate lists, in call order, so a test
 * can compare what was prepared with what was asked for.
 */
#pragma once

#include "core/text/Unicode.h"
#include "tests/support/BlockFont.h"

#include <ostream>
#include <string>
#include <vector>

namespace fizzmere::ui {

/// Keeps what it is asked to draw ahead, and what prints ask for.
class RecordingFont : public BlockFont
{
public:
    struct Call
    {
        std::u16string text;
        float fontSize = 0;
        Vector2 outline;

        // Sizes and outlines compare exactly, without a tolerance.
        bool operator==(const Call&) const = default;
    };

    void DrawAhead(std::u16string_view text, float fontSize, Vector2 outline) override
    {
        // The text is copied, since a view may not outlive the call.
        drawnAhead.push_back({std::u16string(text), fontSize, outline});
    }

    std::vector<Call> drawnAhead;
    std::vector<Call> requested;

protected:
    void RequestCharactersInTexture(std::u16string_view text, float fontSize, Vector2 outline) override
    {
        requested.push_back({std::u16string(text), fontSize, outline});
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RecordingFont.
inline void PrintTo(const RecordingFont::Call& call, std::ostream* out)
{
    *out << '"' << ToUtf8(call.text) << "\" at " << call.fontSize << " outline " << call.outline.x << ", "
         << call.outline.y;
}

} // namespace fizzmere::ui
