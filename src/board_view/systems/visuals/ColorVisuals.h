#pragma once

#include "board/rules/components/Colorable.h"
#include "board/rules/components/Hittable.h"
#include "board/rules/components/Matchable.h"
#include "board_view/systems/visuals/VisualComponent.h"

namespace fizzmere {
class SkeletonPlayer;
}

namespace fizzmere::ui {
class UISprite;
}

namespace fizzmere::board_view {

/// Shows the objects of the piece's colour and hides the others.
class VisualColorable : public VisualComponent<board::Colorable>
{
public:
    struct ColorPivot
    {
        board::ColorType colorType = board::ColorType::Red;
        Weak<SceneObject> pivot;
    };

    std::vector<ColorPivot> colorPivots;

private:
    void Bind(board::Colorable& colorable) override;
};

/// A colour without an entry leaves the sprite as it is.
class VisualColorableSprite : public VisualComponent<board::Colorable>
{
public:
    struct ColorSprite
    {
        board::ColorType colorType = board::ColorType::Red;
        std::string spriteName;
    };

    Weak<ui::UISprite> sprite;
    std::vector<ColorSprite> colorSpriteName;

private:
    void Bind(board::Colorable& colorable) override;
};

class VisualColorableSpine : public VisualComponent<board::Colorable>
{
public:
    struct ColorSkin
    {
        board::ColorType colorType = board::ColorType::Red;
        std::string skinName;
    };

    Weak<SkeletonPlayer> spine;
    std::vector<ColorSkin> colorSpineSkins;

private:
    void Bind(board::Colorable& colorable) override;
};

/// The sprites of wafers, by colour and by what their group would merge into.
class VisualWaferSettings : public Object
{
public:
    struct ColorGroup
    {
        std::vector<std::string> spriteNames = std::vector<std::string>(4);
    };

    /// The first threshold that the size reaches, or else the last.
    int GetGroupSizeIndex(int groupSize) const;

    /// Throws for a colour without a group.
    const std::string& GetSpriteName(board::ColorType color, int groupSize) const;

    /// From the largest to the smallest.
    std::vector<int> groupSizeToIndex = std::vector<int>(4);
    std::vector<ColorGroup> colorGroups = std::vector<ColorGroup>(board::Colorable::RealColorCount);
};

class VisualWafer : public VisualComponent<board::Colorable, board::Matchable>
{
public:
    Weak<ui::UISprite> icon;
    Ref<VisualWaferSettings> settings;

private:
    void Bind(board::Colorable& colorable, board::Matchable& matchable) override;
};

/// Shows a colourless sprite until the hit that gives the piece its colour lands.
class VisualHittableColorer : public VisualComponent<board::HittableColorer>
{
public:
    Weak<VisualColorableSprite> visualColorableSprite;
    std::string defaultSpriteName;

private:
    void Bind(board::HittableColorer& colorer) override;
};

} // namespace fizzmere::board_view
