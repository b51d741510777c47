/*
 * Loads an SVG file into self-contained markup and renders it to pixels. The constructor parses
 * the file, adds the shared definitions that its references need, and derives size and nine-slice
 * borders from attributes of the root element. Shared definitions are kept as text by id and found
 * by searching the markup for references, not by walking a tree. Rendering works from the
 * completed markup alone and turns cairo's premultiplied pixels into straight alpha. Invalid input
 * is reported by exceptions.
 */
#include "Drawing.h"

#include <fmt/format.h>
#include <librsvg/rsvg.h>
#include <libxml/parser.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace fizzmere::bake {
namespace {

// The deleter is a type without state, so an owner is no larger than a pointer, and a null one
// frees nothing.
template <class T, auto Free>
using Owned = std::unique_ptr<T, decltype([](T* owned) { Free(owned); })>;

using Document = Owned<xmlDoc, xmlFreeDoc>;

Document Parse(std::string_view xml)
{
    // The flags keep libxml from using the network and from printing problems itself; the first
    // lines below put the last error into the exception instead.
    Document document(xmlReadMemory(xml.data(), int(xml.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING));
    if (document)
        return document;
    const xmlError* error = xmlGetLastError();
    throw std::runtime_error(error ? fmt::format("line {}: {}", error->line, error->message) : "the file is empty");
}

std::string Attribute(const xmlNode* element, const char* name)
{
    const xmlAttr* attribute = xmlHasProp(element, BAD_CAST name);
    return attribute && attribute->children ? reinterpret_cast<const char*>(attribute->children->content) : "";
}

// Reads numbers parted by white space and stops at the first thing that is not one. A missing
// attribute gives an empty list.
std::vector<double> Numbers(const xmlNode* element, const char* name)
{
    std::istringstream text(Attribute(element, name));
    return {std::istream_iterator<double>(text), {}};
}

std::string Markup(xmlNode* element)
{
    Owned<xmlBuffer, xmlBufferFree> buffer(xmlBufferCreate());
    xmlNodeDump(buffer.get(), element->doc, element, 0, 0);
    return reinterpret_cast<const char*>(xmlBufferContent(buffer.get()));
}

/// The names that follow each `prefix` in the markup.
std::vector<std::string> NamesAfter(std::string_view svg, std::initializer_list<std::string_view> prefixes)
{
    std::vector<std::string> names;
    for (std::string_view prefix : prefixes)
        for (auto at = svg.find(prefix); at != svg.npos; at = svg.find(prefix, at))
        {
            at += prefix.size();
            // A name ends at a quote or a closing parenthesis, so "url(#glow)" gives "glow".
            names.emplace_back(svg.substr(at, svg.find_first_of("\"')", at) - at));
        }
    return names;
}

// Cairo stores colours multiplied by alpha. A channel of 64 at alpha 128 becomes (64 * 255 + 64) /
// 128 = 128, where the added half of alpha rounds to nearest. Alpha 0 returns early, as it would
// divide by zero.
Pixel Unpremultiply(std::uint32_t argb)
{
    const std::uint32_t alpha = argb >> 24;
    if (alpha == 0)
        return {};
    auto channel = [&](int shift) {
        return std::uint8_t(std::min(((argb >> shift & 0xFF) * 255 + alpha / 2) / alpha, 255u));
    };
    return {channel(16), channel(8), channel(0), std::uint8_t(alpha)};
}

// Takes ownership of the error; the exception copies the message before it is freed.
[[noreturn]] void Throw(GError* error)
{
    const Owned<GError, g_error_free> owned(error);
    throw std::runtime_error(error->message);
}

} // namespace

void SharedDefinitions::Add(const Path& svgFile)
{
    const Document document = Parse(ReadFile(svgFile));
    for (xmlNode* defs = xmlFirstElementChild(xmlDocGetRootElement(document.get())); defs;
         defs = xmlNextElementSibling(defs))
        for (xmlNode* element = xmlFirstElementChild(defs); element; element = xmlNextElementSibling(element))
            elements[Attribute(element, "id")] = Markup(element);
}

std::string SharedDefinitions::NeededBy(std::string_view svg) const
{
    std::set<std::string> known;
    std::string needed;
    Collect(svg, known, needed);
    return needed;
}

void SharedDefinitions::Collect(std::string_view svg, std::set<std::string>& known, std::string& needed) const
{
    // Ids that the markup declares itself come first, so they win over shared ones. In the
    // recursion this also marks the element just added, so that it is added once and definitions
    // that refer to each other do not recurse for ever.
    for (const std::string& id : NamesAfter(svg, {" id=\"", " id='"}))
        known.insert(id);

    for (const std::string& id : NamesAfter(svg, {"url(#", "href=\"#", "href='#"}))
    {
        if (known.contains(id))
            continue;
        const auto element = elements.find(id);
        if (element == elements.end())
            throw std::runtime_error(fmt::format("nothing has the id \"{}\"", id));
        needed += element->second;
        Collect(element->second, known, needed);
    }
}

Drawing::Drawing(const Path& file, const SharedDefinitions& shared) : file(file)
{
    const Document document = Parse(ReadFile(file));
    xmlNode* root = xmlDocGetRootElement(document.get());
    svg = Markup(root);
    if (const std::string needed = shared.NeededBy(svg); !needed.empty())
        svg.insert(svg.rfind("</"), "<defs>" + needed + "</defs>");

    // Has to be read before the sizes and borders, which ToPixels multiplies by it.
    if (const auto declared = Numbers(root, "data-scale"); !declared.empty())
        scale = declared[0];

    repeats = Attribute(root, "data-wrap") == "repeat";
    isPng = Attribute(root, "data-file") == "png";

    const auto box = Numbers(root, "viewBox");
    // A declared width or height wins over the viewBox. At scale 2, "0 0 24 16" alone gives 48 by
    // 32 pixels; with neither, the 0 fails the check below.
    auto extent = [&](const char* name, std::size_t indexInBox) {
        const auto declared = Numbers(root, name);
        return ToPixels(!declared.empty() ? declared[0] : box.size() == 4 ? box[indexInBox] : 0);
    };
    width = extent("width", 2);
    height = extent("height", 3);
    if (std::min(width, height) < 1 || std::max(width, height) > MaxSize)
        throw std::runtime_error(fmt::format("needs a viewBox or a size that gives 1 to {} pixels a side", MaxSize));

    const auto slice = Numbers(root, "data-slice");
    if (slice.size() == 3 || slice.size() > 4)
        throw std::runtime_error("data-slice takes \"all\", \"sides top-and-bottom\" or \"left top right bottom\"");
    // The remainder repeats a short list over left, top, right and bottom: at scale 2, "8 4" gives
    // 16, 8, 16 and 8 pixels.
    auto border = [&](std::size_t side) { return slice.empty() ? 0 : ToPixels(slice[side % slice.size()]); };
    borders = {border(0), border(1), border(2), border(3)};
    if (borders.left + borders.right > width || borders.top + borders.bottom > height)
        throw std::runtime_error("the borders of data-slice overlap");
}

int Drawing::ToPixels(double units) const
{
    // The clamp keeps huge values within int, yet far above MaxSize, so that the constructor still
    // rejects them.
    return int(std::lround(std::clamp(units * scale, 0.0, 1e6)));
}

Image Drawing::Render() const
{
    GError* error = nullptr;
    const Owned<RsvgHandle, g_object_unref> handle(
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error));
    if (!handle)
        Throw(error);

    const Owned<cairo_surface_t, cairo_surface_destroy> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    const Owned<cairo_t, cairo_destroy> canvas(cairo_create(surface.get()));
    const RsvgRectangle viewport{0, 0, double(width), double(height)};
    if (!rsvg_handle_render_document(handle.get(), canvas.get(), &viewport, &error))
        Throw(error);
    cairo_surface_flush(surface.get());

    Image image(width, height);
    const auto* argb = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    // Rows of this format are exactly four bytes a pixel wide, without padding, so the surface can
    // be read as one run.
    std::transform(argb, argb + image.pixels.size(), image.pixels.begin(), Unpremultiply);
    // Comes after the conversion, which leaves fully transparent pixels without a colour.
    image.BleedColours();
    return image;
}

} // namespace fizzmere::bake
