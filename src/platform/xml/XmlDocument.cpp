#include "platform/xml/XmlDocument.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>

namespace fizzmere::platform {

namespace {

std::string_view NameOf(const xmlNode& node)
{
    return node.name ? reinterpret_cast<const char*>(node.name) : "";
}

/// The parser limits the depth of a document, so this recursion stays shallow.
XmlElement Convert(const xmlNode& node)
{
    XmlElement element{.name = std::string(NameOf(node)), .text = {}, .children = {}};
    for (const xmlNode* child = node.children; child; child = child->next)
    {
        if (child->type == XML_ELEMENT_NODE)
            element.children.push_back(Convert(*child));
        else if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
            element.text += reinterpret_cast<const char*>(child->content);
    }
    return element;
}

} // namespace

const XmlElement* XmlElement::FindChild(std::string_view childName) const
{
    for (const XmlElement& child : children)
        if (child.name == childName)
            return &child;
    return nullptr;
}

std::optional<XmlElement> XmlDocument::Parse(std::string_view text)
{
    if (text.empty() || text.size() > MaxSize)
        return std::nullopt;

    // No XML_PARSE_NOENT, DTDLOAD or DTDATTR: entities stay unexpanded and nothing outside the text is read.
    constexpr int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;
    const std::unique_ptr<xmlDoc, void (*)(xmlDocPtr)> document(
        xmlReadMemory(text.data(), static_cast<int>(text.size()), "answer.xml", nullptr, options), xmlFreeDoc);
    if (!document)
        return std::nullopt;
    const xmlNode* root = xmlDocGetRootElement(document.get());
    if (!root)
        return std::nullopt;
    return Convert(*root);
}

} // namespace fizzmere::platform
