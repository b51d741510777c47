#include "popups/level/PauseMenuView.h"

#include "board/session/LevelSession.h"
#include "board_view/audio/AudioManager.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "ui/text/UILabel.h"

namespace fizzmere::popups {

using board_view::AudioManager;

void PauseMenuView::Describe(TypeBuilder<PauseMenuView>& type)
{
    type.Name("PauseMenuView")
        .Base<UIView>()
        .Field("title", &PauseMenuView::title)
        .Field("musicOff", &PauseMenuView::musicOff)
        .Field("soundOff", &PauseMenuView::soundOff)
        .Method("DismissClicked", &PauseMenuView::DismissClicked)
        .Method("GoToMapClicked", &PauseMenuView::GoToMapClicked)
        .Method("ToggleMusic", &PauseMenuView::ToggleMusic)
        .Method("ToggleSound", &PauseMenuView::ToggleSound);
}

void PauseMenuView::ViewLoad(const ui::ViewParameters&)
{
    title->SetText(Format(L::Get("Level {0}"), Parameter(0).Get<Ref<board::LevelSession>>()->Level().DisplayName()));
    ShowSwitches();
}

void PauseMenuView::ShowSwitches() const
{
    musicOff->SetActive(!AudioManager::Instance()->MusicActive());
    soundOff->SetActive(!AudioManager::Instance()->SoundEffectsActive());
}

void PauseMenuView::ToggleMusic()
{
    AudioManager::Instance()->SetMusicActive(!AudioManager::Instance()->MusicActive());
    ShowSwitches();
}

void PauseMenuView::ToggleSound()
{
    AudioManager::Instance()->SetSoundEffectsActive(!AudioManager::Instance()->SoundEffectsActive());
    ShowSwitches();
}

} // namespace fizzmere::popups
