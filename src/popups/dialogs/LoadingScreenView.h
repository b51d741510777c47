#pragma once

#include "ui/views/UIView.h"

namespace fizzmere {
class Texture;
class TypeModule;
} // namespace fizzmere

namespace fizzmere::ui {
class UITextureQuad;
}

namespace fizzmere::popups {

struct LoadingScreensConfig
{
    struct Interval
    {
        /// The interval begins just above this level.
        int startingLevel = 0;
        int displaySeconds = 0;
    };

    /// The first interval also covers the levels below it. 0 without intervals.
    int DisplaySecondsForLevelProgress(int level) const;

    std::vector<Interval> loadingScreenTimers;
};

/// Covers the game screen while a level is built, with one of its pictures.
class LoadingScreenView : public ui::UIView
{
public:
    static int GetDisplaySecondsForLevelProgress(int level);

    static void RegisterTypes(TypeModule& module);

private:
    void ViewLoad(const ui::ViewParameters&) override;

    std::vector<Ref<Texture>> textures;
    Weak<ui::UITextureQuad> picture;
};

} // namespace fizzmere::popups
