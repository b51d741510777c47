#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Text with tags, such as "Hi <b>you</b>". Tags may nest and cross lines; their names are word characters.
namespace fizzmere::ui {

class UIFont;

/// A run of text between tags and line ends. It may be empty.
struct SplitTextEntry
{
    std::string text;

    /// Those that are open around it, outermost first.
    std::vector<std::string> tags;
};

struct SplitText
{
    std::vector<std::vector<SplitTextEntry>> lines;

    /// A closing tag matched nothing, or a tag was left open.
    bool hasErrors = false;
};

SplitText SplitTaggedText(std::string_view text);

using FontSizeOfTags = std::function<float(const std::vector<std::string>& tags)>;

/// Adds line feeds so that the lines fit the width. What stands in angle brackets takes no room, and what stands in
/// square ones, such as the encoding of a sprite, is never split.
std::string WrapTaggedText(std::string_view text, float areaWidth, UIFont& font, const FontSizeOfTags& fontSizeOf);

} // namespace fizzmere::ui
