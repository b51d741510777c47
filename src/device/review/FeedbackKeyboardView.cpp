/*
 * Turns one use of the on-screen keyboard into a view that closes with a result. Listening starts
 * before the keyboard is shown, and the first of the two events ends the listening for both, so
 * one showing gives one result.
 */
#include "device/review/FeedbackKeyboardView.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "device/review/ReviewManagerBase.h"
#include "ui/forms/KeyboardHandler.h"

namespace fizzmere::device::review {

void FeedbackKeyboardView::Describe(TypeBuilder<FeedbackKeyboardView>& type)
{
    type.Name("FeedbackKeyboardView").Base<UIView>().Field("keyboardHandler", &FeedbackKeyboardView::keyboardHandler);
}

void FeedbackKeyboardView::ViewWillAppear()
{
    UIView::ViewWillAppear();
    keyboardHandler->Done.Subscribe(this, &FeedbackKeyboardView::OnDone);
    keyboardHandler->Cancelled.Subscribe(this, &FeedbackKeyboardView::OnCancelled);
}

void FeedbackKeyboardView::ViewDidAppear()
{
    UIView::ViewDidAppear();
    keyboardHandler->Show("");
}

void FeedbackKeyboardView::StopListening()
{
    // Pooled views appear again: each showing listens once.
    keyboardHandler->Done.UnsubscribeAll(this);
    keyboardHandler->Cancelled.UnsubscribeAll(this);
}

void FeedbackKeyboardView::OnDone(const std::string& text)
{
    StopListening();
    // The text goes out before the view closes, so ReviewManagerBase::FeedbackNow, which waits for
    // the close, has already passed the message on when it resumes.
    MessageEntered.Raise(text);
    Close(Any(FeedbackKeyboardResult::ENTERED));
}

void FeedbackKeyboardView::OnCancelled(const std::string&)
{
    StopListening();
    Close(Any(FeedbackKeyboardResult::CANCELLED));
}

void RegisterReviewTypes(TypeModule& module)
{
    module.Add<FeedbackKeyboardView>();
}

} // namespace fizzmere::device::review
