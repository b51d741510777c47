#pragma once

#include "Files.h"
#include "Image.h"

#include <map>
#include <set>
#include <string>

namespace fizzmere::bake {

/// Gradients, filters and shapes that drawings use by id without declaring them.
class SharedDefinitions
{
public:
    /// Takes every element with an id directly inside the file's <defs>, in place of any earlier one of that id.
    void Add(const Path& svgFile);

    /// The definitions that `svg` needs, directly or through others. An id that nobody defines is an error.
    std::string NeededBy(std::string_view svg) const;

private:
    void Collect(std::string_view svg, std::set<std::string>& known, std::string& needed) const;

    std::map<std::string, std::string> elements;
};

/// Nine-slice borders, in pixels.
struct Borders
{
    int left = 0, top = 0, right = 0, bottom = 0;
};

/// One SVG file, completed with the shared definitions that it uses.
class Drawing
{
public:
    /// Pixels for each unit of the drawing, unless it sets `data-scale`.
    static constexpr double DefaultScale = 2;
    static constexpr int MaxSize = 4096;

    Drawing(const Path& file, const SharedDefinitions& shared);

    const Path& File() const { return file; }
    const std::string& Svg() const { return svg; }
    int Width() const { return width; }
    int Height() const { return height; }
    double Scale() const { return scale; }
    bool Repeats() const { return repeats; }
    /// A picture that stands for a file from outside the game (a download, a player's photo) is baked as PNG.
    bool IsPng() const { return isPng; }
    const Borders& GetBorders() const { return borders; }

    Image Render() const;

private:
    int ToPixels(double units) const;

    Path file;
    std::string svg;
    double scale = DefaultScale;
    int width = 0;
    int height = 0;
    bool repeats = false;
    bool isPng = false;
    Borders borders;
};

} // namespace fizzmere::bake
