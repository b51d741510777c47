/*
 * Shows loading pictures in random order, in an upright or a wide arrangement, and looks up the
 * configured display seconds for a level. ViewLoad shuffles the texture paths, and each
 * ShowNextImage then loads the next of them, starting over after the last. Both quads get the same
 * texture, and ShowArrangement decides which one is visible, after a change of size as well as of
 * picture.
 */
#include "popups/dialogs/LoadingScreenView.h"

#include "core/types/TypeRegistry.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/time/Random.h"
#include "foundation/boot/ManagerRepository.h"
#include "runtime/configuration/ConfigGetter.h"
#include "ui/widgets/quads/UITextureQuad.h"

namespace fizzmere::popups {

int LoadingScreensConfig::DisplaySecondsForLevelProgress(int level) const
{
    // The first interval also covers the levels before it, and the intervals must be sorted by
    // starting level. With starts 1 and 20 set to 5 and 3 seconds, level 20 still gives 5 and
    // level 21 gives 3; an empty list gives 0.
    int seconds = loadingScreenTimers.empty() ? 0 : loadingScreenTimers.front().displaySeconds;
    for (const Interval& interval : loadingScreenTimers)
    {
        if (interval.startingLevel >= level)
            break;
        seconds = interval.displaySeconds;
    }
    return seconds;
}

void LoadingScreenView::RegisterTypes(TypeModule& module)
{
    using Interval = LoadingScreensConfig::Interval;
    module.Add<Interval>("LoadingScreenTimerInterval")
        .Json("StartingLevel", &Interval::startingLevel)
        .Json("DisplaySeconds", &Interval::displaySeconds);
    module.Add<LoadingScreensConfig>("LoadingScreensConfig")
        .Attributes(runtime::ConfigProviderAttribute{"LoadingScreensConfig"})
        .Json("LoadingScreenTimers", &LoadingScreensConfig::loadingScreenTimers);
    module.Add<LoadingScreenView>("LoadingScreenView")
        .Base<UIView>()
        .Field("textures", &LoadingScreenView::textures)
        .Field("portraitQuad", &LoadingScreenView::portraitQuad)
        .Field("landscapeQuad", &LoadingScreenView::landscapeQuad)
        .Field("portraitLabel", &LoadingScreenView::portraitLabel)
        .Field("landscapeLabel", &LoadingScreenView::landscapeLabel);
}

int LoadingScreenView::GetDisplaySecondsForLevelProgress(int level)
{
    const auto configurations = foundation::ManagerRepository::Get<runtime::IConfigurationGetterFactory>();
    return configurations->GetConfiguration<LoadingScreensConfig>()->Get()->DisplaySecondsForLevelProgress(level);
}

void LoadingScreenView::ViewLoad(const ui::ViewParameters&)
{
    // Each place swaps with a random one from itself onwards, so no path is lost or repeated. A
    // list of none or one skips the loop.
    for (int i = 0; i + 1 < std::ssize(textures); ++i)
        std::swap(At(textures, i), At(textures, Random::Range(i, static_cast<int>(textures.size()))));
    // Sets up the labels even when there is no picture, as ShowNextImage then returns early.
    ScreenSizeChanged();
    ShowNextImage();
}

void LoadingScreenView::ScreenSizeChanged()
{
    UIView::ScreenSizeChanged();
    ShowArrangement();
}

void LoadingScreenView::ViewDidDisappear()
{
    UIView::ViewDidDisappear();
    // The quads let go first, so that they no longer hold the texture when DropImage unloads what
    // is unused.
    portraitQuad->SetTexture(nullptr);
    landscapeQuad->SetTexture(nullptr);
    showsPicture = false;
    DropImage();
}

void LoadingScreenView::ShowNextImage()
{
    DropImage();
    if (textures.empty())
        return;

    texture = Resources::Load<Texture>(At(textures, imageIndex));
    // Moves on even when the load failed, so the next call tries the following path. With 3
    // textures, index 2 is followed by 0.
    imageIndex = (imageIndex + 1) % static_cast<int>(textures.size());
    if (!texture)
        return;
    portraitQuad->SetTexture(texture);
    landscapeQuad->SetTexture(texture);
    showsPicture = true;
    ShowArrangement();
}

void LoadingScreenView::DropImage()
{
    texture = nullptr;
    Resources::UnloadUnused();
}

void LoadingScreenView::ShowArrangement()
{
    // A square screen is upright.
    const bool isLandscape = Screen::Size().x > Screen::Size().y;
    portraitQuad->Owner()->SetActive(!isLandscape && showsPicture);
    landscapeQuad->Owner()->SetActive(isLandscape && showsPicture);
    portraitLabel->SetActive(!isLandscape);
    landscapeLabel->SetActive(isLandscape);
}

} // namespace fizzmere::popups
