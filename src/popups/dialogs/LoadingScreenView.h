#pragma once

#include "ui/views/UIView.h"

// The picture that covers the screen while a level is built, and the configuration that picks it.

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

/// Covers the game screen while a level is built, with the next of its pictures, arranged for the screen's shape.
class LoadingScreenView : public ui::UIView
{
public:
    static int GetDisplaySecondsForLevelProgress(int level);

    static void RegisterTypes(TypeModule& module);

private:
    void ViewLoad(const ui::ViewParameters&) override;
    void ScreenSizeChanged() override;
    void ViewDidDisappear() override;

    /// A picture that is missing keeps the one shown before; without any pictures none is shown.
    void ShowNextImage();
    void DropImage();
    void ShowArrangement();

    /// Paths of pictures among the game's assets.
    std::vector<std::string> textures;
    Weak<ui::UITextureQuad> portraitQuad;
    Weak<ui::UITextureQuad> landscapeQuad;
    Weak<SceneObject> portraitLabel;
    Weak<SceneObject> landscapeLabel;
    Ref<Texture> texture;
    bool showsPicture = false;

    /// Where the next picture is, for every loading screen of the run.
    static inline int imageIndex = 0;
};

} // namespace fizzmere::popups
