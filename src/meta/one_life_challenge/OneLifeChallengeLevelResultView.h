#pragma once

#include "foundation/fibers/Fiber.h"
#include "ui/views/UIView.h"

#include <vector>

namespace fizzmere::popups {
class ButtonWithTitle;
class DialogFrame;
} // namespace fizzmere::popups

namespace fizzmere::ui {
class UILabel;
}

namespace fizzmere::events {
class OneLifeChallengeManager;
}

namespace fizzmere::meta {

/// One dot of the result view's row: a level of the challenge, done or not, with the mark that it just got.
class OneLifeChallengeLevelResultDot : public Component
{
public:
    void SetDotRoot(int levelNumber, bool completed, bool showCompletedMark);

    /// Shows the check mark, or the fail mark, stamping in unless instantly.
    Routine AnimateMark(bool completed, bool instantly);

    static void Describe(TypeBuilder<OneLifeChallengeLevelResultDot>& type);

private:
    Weak<SceneObject> completedRoot;
    Weak<SceneObject> uncompletedRoot;
    Weak<ui::UILabel> levelNumber;
    Weak<SceneObject> checkmark;
    Weak<SceneObject> failmark;
};

/// After a challenge level: "Well Done!" with the climb's dots and the new check mark, or "You Failed!" with the
/// fail mark on the lost level. Closes with 0.
class OneLifeChallengeLevelResultView : public ui::UIView
{
public:
    bool Failed() const { return failed; }

    /// The button.
    void Confirm() { Close(0); }

    static void Describe(TypeBuilder<OneLifeChallengeLevelResultView>& type);

private:
    void ViewLoad(const ui::ViewParameters& parameters) override;
    void ViewDidAppear() override;
    void ViewWillDisappear() override;

    Routine AnimateProgress(int dot);

    Weak<popups::DialogFrame> dialogInstantiator;
    Weak<popups::ButtonWithTitle> confirmButtonInstatiator;
    Weak<SceneObject> levelCompletedPivot;
    Weak<SceneObject> levelFailedPivot;
    std::vector<Weak<OneLifeChallengeLevelResultDot>> progressDots;

    Ref<Fiber> animFiber = New<Fiber>();
    Ref<Fiber> companionAnimationFiber = New<Fiber>();
    bool failed = false;
    /// The dot whose mark animates; -1 for none.
    int markedDot = -1;
    Weak<events::OneLifeChallengeManager> oneLifeChallengeManager;
};

} // namespace fizzmere::meta
