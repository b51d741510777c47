/*
 * Shows the pause menu of a running level, with its music and sound switches. ViewLoad names the
 * level from the session, and ViewWillAppear copies the audio settings into the toggles. From then
 * on a tap goes the other way, from the toggle to the AudioManager, while the remaining buttons
 * close the view with a Result.
 */
#include "popups/level/PauseMenuView.h"

#include "board/session/LevelSession.h"
#include "board_view/audio/AudioManager.h"
#include "content/localization/L.h"
#include "core/text/Format.h"
#include "core/types/TypeBuilder.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/DialogFrame.h"
#include "ui/text/UILabel.h"

namespace fizzmere::popups {

using board_view::AudioManager;

void PauseMenuView::Describe(TypeBuilder<PauseMenuView>& type)
{
    // ContinueButton and ButtonCloseClicked are two names for one handler, so both buttons close
    // with Dismiss.
    type.Name("PauseMenuView")
        .Base<UIView>()
        .Field("dialog", &PauseMenuView::dialog)
        .Field("levelInternalName", &PauseMenuView::levelInternalName)
        .Field("musicToggleButton", &PauseMenuView::musicToggleButton)
        .Field("soundToggleButton", &PauseMenuView::soundToggleButton)
        .Method("ContinueButton", &PauseMenuView::DismissClicked)
        .Method("ButtonCloseClicked", &PauseMenuView::DismissClicked)
        .Method("GoToMapClicked", &PauseMenuView::GoToMapClicked)
        .Method("MusicClicked", &PauseMenuView::MusicClicked)
        .Method("SoundClicked", &PauseMenuView::SoundClicked);
}

void PauseMenuView::ViewLoad(const ui::ViewParameters&)
{
    session = Parameter(0).Get<Ref<board::LevelSession>>();
    dialog->SetTitle(Format(L::Get("Level {0}"), session->Level().DisplayName()));
    // The label's whole object is switched off, and a template may do without it.
    if (levelInternalName)
        levelInternalName->Owner()->SetActive(false);
}

// The handlers write whatever the toggle shows, so it must match the setting before the first tap.
// If music were off while the toggle still stood at on, a tap would flip it to off and write off
// again, changing nothing.
void PauseMenuView::ViewWillAppear()
{
    musicToggleButton->SetIsOn(AudioManager::Instance()->MusicActive());
    soundToggleButton->SetIsOn(AudioManager::Instance()->SoundEffectsActive());
}

void PauseMenuView::MusicClicked()
{
    AudioManager::Instance()->SetMusicActive(musicToggleButton->IsOn());
}

void PauseMenuView::SoundClicked()
{
    AudioManager::Instance()->SetSoundEffectsActive(soundToggleButton->IsOn());
}

} // namespace fizzmere::popups
