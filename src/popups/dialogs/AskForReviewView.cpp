/*
 * Asks for a rating in one of two layouts and closes with the answer and the state of the check
 * box.
 */
#include "popups/dialogs/AskForReviewView.h"

#include "core/types/TypeBuilder.h"
#include "foundation/boot/ManagerRepository.h"
#include "meta/review/ReviewManager.h"
#include "runtime/configuration/ConfigurationRepository.h"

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
    // The object's active state is the tick itself, so it is switched off first, whatever the
    // template has.
    checkBoxOn->SetActive(false);

    const bool acceptance = Layout() == 0;
    layoutAcceptanceReview->SetActive(acceptance);
    layoutAskForReview->SetActive(!acceptance);
}

int AskForReviewView::Layout()
{
    using foundation::ManagerRepository;
    // Without a configuration manager or a ReviewConfig, layout 0 is used, so the prompt can still
    // be shown.
    if (!ManagerRepository::Has<runtime::IConfigurationManager>())
        return 0;
    const auto config = ManagerRepository::Get<runtime::IConfigurationManager>()->GetConfig<meta::ReviewConfig>();
    return config ? config->Layout : 0;
}

void AskForReviewView::Answer(AskForReviewViewResult answer)
{
    // The three answering buttons end here, so even a dismissal carries the tick: Button14Clicked
    // with the box on gives FOUR_OR_LESS and true.
    Close(Any(Result{answer, checkBoxOn->IsActiveSelf()}));
}

} // namespace fizzmere::popups
