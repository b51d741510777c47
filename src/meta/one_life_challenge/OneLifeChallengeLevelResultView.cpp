/*
 * Shows the result of a challenge level as a dialog with a row of dots. ViewLoad reads the outcome
 * from the manager, sets the texts and draws the dots, leaving the current one without its mark.
 * ViewDidAppear then animates that mark, using the outcome and index stored by ViewLoad, and
 * ViewWillDisappear stops whatever is still running.
 */
#include "meta/one_life_challenge/OneLifeChallengeLevelResultView.h"

#include "board_view/audio/AudioManager.h"
#include "content/localization/L.h"
#include "core/types/TypeBuilder.h"
#include "events/one_life_challenge/OneLifeChallengeManager.h"
#include "foundation/fibers/FiberAnimation.h"
#include "foundation/fibers/FiberHelper.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/DialogFrame.h"
#include "ui/text/UILabel.h"

namespace fizzmere::meta {

namespace {

// The mark waits 0.2 seconds, then shrinks from 8 times its size to normal in another 0.2, so it
// is in place about 0.4 seconds after the start.
constexpr float MarkDelay = 0.2f;
constexpr float MarkDuration = 0.2f;
constexpr float MarkStartScale = 8;

} // namespace

void OneLifeChallengeLevelResultDot::Describe(TypeBuilder<OneLifeChallengeLevelResultDot>& type)
{
    type.Name("OneLifeChallengeLevelResultDot")
        .Base<Component>()
        .Field("completedRoot", &OneLifeChallengeLevelResultDot::completedRoot)
        .Field("uncompletedRoot", &OneLifeChallengeLevelResultDot::uncompletedRoot)
        .Field("levelNumber", &OneLifeChallengeLevelResultDot::levelNumber)
        .Field("checkmark", &OneLifeChallengeLevelResultDot::checkmark)
        .Field("failmark", &OneLifeChallengeLevelResultDot::failmark);
}

// Completion and checkmark are separate, so a level just won can look completed while its
// checkmark waits for AnimateMark. The failmark starts hidden for the same reason.
void OneLifeChallengeLevelResultDot::SetDotRoot(int number, bool completed, bool showCompletedMark)
{
    levelNumber->SetText(std::to_string(number));
    completedRoot->SetActive(completed);
    uncompletedRoot->SetActive(!completed);
    checkmark->SetActive(showCompletedMark);
    failmark->SetActive(false);
}

Routine OneLifeChallengeLevelResultDot::AnimateMark(bool completed, bool instantly)
{
    const Weak<SceneObject> mark = completed ? checkmark : failmark;
    if (instantly)
    {
        mark->SetActive(true);
        co_return;
    }
    // Scaled up while still hidden; otherwise the mark could appear at its normal size before the
    // shrinking starts.
    mark->SetLocalScale(Vector3(MarkStartScale));
    co_yield FiberHelper::Wait(MarkDelay);
    mark->SetActive(true);
    co_yield FiberAnimation::ScaleTransform(mark, Vector3(MarkStartScale), Vector3(1), {}, MarkDuration);
}

void OneLifeChallengeLevelResultView::Describe(TypeBuilder<OneLifeChallengeLevelResultView>& type)
{
    type.Name("OneLifeChallengeLevelResultView")
        .Base<UIView>()
        .Field("dialogInstantiator", &OneLifeChallengeLevelResultView::dialogInstantiator)
        .Field("confirmButtonInstatiator", &OneLifeChallengeLevelResultView::confirmButtonInstatiator)
        .Field("levelCompletedPivot", &OneLifeChallengeLevelResultView::levelCompletedPivot)
        .Field("levelFailedPivot", &OneLifeChallengeLevelResultView::levelFailedPivot)
        .Field("progressDots", &OneLifeChallengeLevelResultView::progressDots)
        .Method("Confirm", &OneLifeChallengeLevelResultView::Confirm);
}

void OneLifeChallengeLevelResultView::ViewLoad(const ui::ViewParameters&)
{
    levelCompletedPivot->SetActive(false);
    levelFailedPivot->SetActive(false);
    oneLifeChallengeManager = liveops::FeatureManager::GetFeatureHandler<events::OneLifeChallengeManager>();
    const auto manager = oneLifeChallengeManager.Lock();
    failed = manager->LevelFailed();
    if (failed)
    {
        levelFailedPivot->SetActive(true);
        companionAnimationFiber->Start(board_view::AudioManager::Instance()->FadeMusicDown());
    }
    else
        levelCompletedPivot->SetActive(true);
    dialogInstantiator->SetTitle(L::Get(failed ? "You Failed!" : "Well Done!"));
    confirmButtonInstatiator->SetTitle(L::Get(failed ? "Try Again!" : "Continue!"));

    // A loss resets the progress, so the farthest completed level no longer tells where the climb
    // ended and the stored failed level is used instead.
    markedDot = failed ? manager->FailedLevelProxy().Index() : manager->FarthestCompletedLevel();
    // Dots past the challenge's levels stay hidden, so a template with spare dots fits any climb.
    const int levels = manager->LevelCount();
    for (int i = 0; i < std::ssize(progressDots); ++i)
    {
        const auto& dot = progressDots[i];
        // A level count of 0 or less hides no dots.
        dot->Owner()->SetActive(levels <= 0 || i < levels);
        const bool before = i < markedDot;
        // With markedDot 2, dots 0 and 1 are completed and checked. Dot 2 is completed but
        // unchecked after a win, and uncompleted after a loss; later dots are uncompleted.
        dot->SetDotRoot(i + 1, before || (!failed && i == markedDot), before);
    }
}

void OneLifeChallengeLevelResultView::ViewDidAppear()
{
    animFiber->Start(AnimateProgress(markedDot));
}

// Ends the music fade as well as the mark's animation, so neither goes on behind the next view.
void OneLifeChallengeLevelResultView::ViewWillDisappear()
{
    companionAnimationFiber->Terminate();
    animFiber->Terminate();
}

Routine OneLifeChallengeLevelResultView::AnimateProgress(int dot)
{
    // The index can fall outside the row: -1 when no level is completed, or too high when the
    // template has fewer dots than the challenge has levels. The dialog then shows no animated
    // mark.
    if (dot < 0 || dot >= std::ssize(progressDots))
        co_return;
    co_yield progressDots[dot]->AnimateMark(!failed, false);
}

} // namespace fizzmere::meta
