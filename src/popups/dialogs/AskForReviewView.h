#pragma once

#include "ui/views/UIView.h"

namespace fizzmere::popups {

enum class AskForReviewViewResult
{
    FIVE_STARS,
    FOUR_OR_LESS,
    EXIT,
};

/// The rating prompt. Closes with a Result.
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

    Weak<SceneObject> checkBoxOn;
    Weak<SceneObject> layoutAcceptanceReview;
    Weak<SceneObject> layoutAskForReview;
};

} // namespace fizzmere::popups
