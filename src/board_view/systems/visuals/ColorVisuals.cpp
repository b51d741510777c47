/*
 * Keeps a piece's objects, sprites and skeleton skins in step with its colour, and for wafers with
 * the group size too. Most Binds here build a show function that reads the current state afresh
 * and hand it to Follow with the signals that call for it; the hittable colorer instead waits for
 * one event.
 */
#include "board_view/systems/visuals/ColorVisuals.h"

#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonPlayer.h"
#include "ui/widgets/sprites/UISprite.h"

#include <algorithm>

namespace fizzmere::board_view {

using namespace board;

void VisualColorable::Bind(Colorable& colorable)
{
    const auto show = [this, &colorable] {
        // Several pivots may share a colour, and all of them are shown together.
        for (const auto& [color, pivot] : colorPivots)
            pivot->SetActive(color == colorable.GetColor());
    };
    Follow(show, colorable.ColorChanged);
}

void VisualColorableSprite::Bind(Colorable& colorable)
{
    const auto show = [this, &colorable] {
        const auto entry = std::ranges::find(colorSpriteName, colorable.GetColor(), &ColorSprite::colorType);
        if (entry != colorSpriteName.end())
            sprite->SetSpriteName(entry->spriteName);
    };
    Follow(show, colorable.ColorChanged);
}

void VisualColorableSpine::Bind(Colorable& colorable)
{
    const auto show = [this, &colorable] {
        const auto entry = std::ranges::find(colorSpineSkins, colorable.GetColor(), &ColorSkin::colorType);
        if (entry != colorSpineSkins.end())
            spine->GetSkeleton().SetSkin(entry->skinName);
    };
    Follow(show, colorable.ColorChanged);
}

int VisualWaferSettings::GetGroupSizeIndex(int groupSize) const
{
    // With thresholds 9, 7, 5 and 3, a size of 7 gives index 1. A size of 2 reaches none, so the
    // search ends at 4 and the minimum brings it back to 3.
    const auto reached = std::ranges::find_if(groupSizeToIndex, [groupSize](int least) { return groupSize >= least; });
    return static_cast<int>(std::min(reached - groupSizeToIndex.begin(), std::ssize(groupSizeToIndex) - 1));
}

const std::string& VisualWaferSettings::GetSpriteName(ColorType color, int groupSize) const
{
    return At(At(colorGroups, static_cast<int>(color)).spriteNames, GetGroupSizeIndex(groupSize));
}

void VisualWafer::Bind(Colorable& colorable, Matchable& matchable)
{
    const auto show = [this, &colorable, &matchable] {
        icon->SetSpriteName(settings->GetSpriteName(colorable.GetColor(), matchable.GroupSize()));
    };
    Follow(show, colorable.ColorChanged, matchable.GroupSizeChanged);
}

void VisualHittableColorer::Bind(HittableColorer& colorer)
{
    // The plain sprite is set again at each binding, as an earlier piece may have left its colour
    // on it.
    visualColorableSprite->sprite->SetSpriteName(defaultSpriteName);
    Listen(colorer.Colored,
           [this](Colorable&, float time) { After(time, [this] { visualColorableSprite->Create(ShownEntity()); }); });
}

} // namespace fizzmere::board_view
