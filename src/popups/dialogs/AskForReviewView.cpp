#include "popups/dialogs/AskForReviewView.h"

#include "core/types/TypeBuilder.h"

namespace fizzmere::popups {

void AskForReviewView::Describe(TypeBuilder<AskForReviewView>& type)
{
    type.Name("AskForReviewView")
        .Base<UIView>()
        .Field("checkBoxOn", &AskForReviewView::checkBoxOn)
        .Field("layoutAcceptanceReview", &AskForReviewView::layoutAcceptanceReview)
        .Field("layoutAskForReview", &AskForReviewView::layoutAskForReview)
        .Method("CheckboxClicked", &AskForReviewView::CheckboxClicked)
        .Method("Button5Clicked", &AskForReviewView::Button5Clicked)
        .Method("Button14Clicked", &AskForReviewView::Button14Clicked)
        .Method("DismissClicked", &AskForReviewView::DismissClicked);
}

void AskForReviewView::ViewLoad(const ui::ViewParameters&)
{
    checkBoxOn->SetActive(false);

    // TODO(review-prompt): show the other layout when the ReviewConfig's Layout is not 0.
    layoutAcceptanceReview->SetActive(true);
    layoutAskForReview->SetActive(false);
}

void AskForReviewView::Answer(AskForReviewViewResult answer)
{
    Close(Any(Result{answer, checkBoxOn->IsActiveSelf()}));
}

} // namespace fizzmere::popups
