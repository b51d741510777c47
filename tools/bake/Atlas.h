#pragma once

#include "Drawing.h"

#include <functional>

namespace fizzmere::bake {

/// Drawings packed side by side on one sheet. Each is a sprite named after its file.
class Atlas
{
public:
    explicit Atlas(std::vector<Drawing> drawings);

    Image Compose(const std::function<Image(const Drawing&)>& render) const;

    /// The sheet as a settings asset.
    std::string Describe(std::string_view texturePath) const;

private:
    struct Sprite
    {
        Drawing drawing;
        int left = 0;
        int top = 0;
    };

    /// Places every sprite on a sheet of this width, which leaves room for the widest, and returns the height that it
    /// took.
    int Pack(int sheetWidth);

    std::vector<Sprite> sprites;
    int width = 0;
    int height = 0;
};

} // namespace fizzmere::bake
