/*
 * Clears the music and plays a jingle while the view loads, and leaves the piggy bank's animation
 * until the view has appeared.
 */
#include "popups/level/LevelFailedView.h"

#include "board_view/audio/AudioManager.h"
#include "board_view/audio/SoundReference.h"
#include "core/types/TypeBuilder.h"
#include "purchases/piggy_bank/PiggyBankCollector.h"

namespace fizzmere::popups {

void LevelFailedView::Describe(TypeBuilder<LevelFailedView>& type)
{
    type.Name("LevelFailedView")
        .Base<UIView>()
        .Field("levelFailedJingle", &LevelFailedView::levelFailedJingle)
        .Field("piggyBankCollector", &LevelFailedView::piggyBankCollector)
        .Method("DismissClicked", &LevelFailedView::DismissClicked)
        .Method("RetryButtonClicked", &LevelFailedView::RetryButtonClicked);
}

void LevelFailedView::ViewLoad(const ui::ViewParameters&)
{
    board_view::AudioManager::Instance()->SetMusic({}, false);
    // The jingle has to be assigned, as it is used without a check; the piggy bank collector may
    // be absent.
    levelFailedJingle->Play();
}

void LevelFailedView::ViewDidAppear()
{
    if (piggyBankCollector)
        piggyBankCollector->TriggerAnimationIfFeatureIsActive();
}

} // namespace fizzmere::popups
