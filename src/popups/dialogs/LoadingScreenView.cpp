#include "popups/dialogs/LoadingScreenView.h"

#include "core/types/TypeRegistry.h"
#include "engine/render/Texture.h"
#include "engine/time/Random.h"
#include "foundation/boot/ManagerRepository.h"
#include "runtime/configuration/ConfigGetter.h"
#include "ui/widgets/quads/UITextureQuad.h"

namespace fizzmere::popups {

int LoadingScreensConfig::DisplaySecondsForLevelProgress(int level) const
{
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
        .Field("picture", &LoadingScreenView::picture);
}

int LoadingScreenView::GetDisplaySecondsForLevelProgress(int level)
{
    const auto configurations = foundation::ManagerRepository::Get<runtime::IConfigurationGetterFactory>();
    return configurations->GetConfiguration<LoadingScreensConfig>()->Get()->DisplaySecondsForLevelProgress(level);
}

void LoadingScreenView::ViewLoad(const ui::ViewParameters&)
{
    picture->Owner()->SetActive(!textures.empty());
    if (!textures.empty())
        picture->SetTexture(At(textures, Random::Range(0, static_cast<int>(textures.size()))));
}

} // namespace fizzmere::popups
