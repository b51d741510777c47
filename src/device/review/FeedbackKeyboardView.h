#pragma once

#include "core/object/Event.h"
#include "ui/views/UIView.h"

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::ui {
class KeyboardHandler;
}

namespace fizzmere::device::review {

/// Where the player types feedback: the keyboard opens as the view appears. Done sends the text and closes the view
/// with ENTERED; a cancelled keyboard drops the text and closes it with CANCELLED.
class FeedbackKeyboardView : public ui::UIView
{
public:
    Event<const std::string&> MessageEntered;

    static void Describe(TypeBuilder<FeedbackKeyboardView>& type);

protected:
    void ViewWillAppear() override;
    void ViewDidAppear() override;

private:
    void StopListening();
    void OnDone(const std::string& text);
    void OnCancelled(const std::string& text);

    Weak<ui::KeyboardHandler> keyboardHandler;
};

void RegisterReviewTypes(TypeModule& module);

} // namespace fizzmere::device::review
