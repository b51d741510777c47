#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Reading XML from outside the game.

namespace fizzmere::platform {

/// One element of a parsed document: its name, the text directly inside it and its child elements.
struct XmlElement
{
    /// The first child of that name, or null.
    const XmlElement* FindChild(std::string_view childName) const;

    std::string name;
    std::string text;
    std::vector<XmlElement> children;
};

/// Reads outside XML, such as a server's answer, with network access, DTD loading and entity substitution off.
class XmlDocument
{
public:
    static constexpr std::size_t MaxSize = 64 * 1024;

    /// The root element; none when the text is longer than MaxSize or is not a well-formed document.
    static std::optional<XmlElement> Parse(std::string_view text);
};

} // namespace fizzmere::platform
