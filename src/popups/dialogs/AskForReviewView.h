#pragma once

#include "device/review/ReviewManagerBase.h"
#include "ui/views/UIView.h"

// The popup that asks the player to rate the game.

namespace fizzmere::popups {

using device::review::AskForReviewViewResult;

/// The rating prompt. Closes with a Result. "ReviewConfig"'s Layout 0 asks whether the player would rate the game,
/// any other value asks for the stars at once.
class AskForReviewView : public ui::UIView
{
public:
    struct Result
    {
        AskForReviewViewResult askForReviewViewResult = AskForReviewViewResult::EXIT;
        bool dontAskAgain = false;
    };

    static void Describe(TypeBuilder<AskForReviewView>& type);

protected:
    void ViewLoad(const ui::ViewParameters& parameters) override;

private:
    void CheckboxClicked() { checkBoxOn->SetActive(!checkBoxOn->IsActiveSelf()); }
    void Button5Clicked() { Answer(AskForReviewViewResult::FIVE_STARS); }
    void Button14Clicked() { Answer(AskForReviewViewResult::FOUR_OR_LESS); }
    void DismissClicked() { Answer(AskForReviewViewResult::EXIT); }
    void Answer(AskForReviewViewResult answer);
    static int Layout();

    Weak<SceneObject> checkBoxOn;
    Weak<SceneObject> layoutAcceptanceReview;
    Weak<SceneObject> layoutAskForReview;
};

} // namespace fizzmere::popups
