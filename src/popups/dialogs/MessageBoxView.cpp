/*
 * Fills message dialogs from the positional parameters with which a view is shown, and makes their
 * types known to the type module. The base view sets the title, message and first button; the
 * message box builds on it with a second button and an icon, then lays out its row and text for
 * what was given. The progress view stands apart and reads just a title.
 */
#include "popups/dialogs/MessageBoxView.h"

#include "core/types/TypeBuilder.h"
#include "core/types/TypeRegistry.h"
#include "popups/widgets/Buttons.h"
#include "popups/widgets/DialogFrame.h"
#include "ui/text/UILabel.h"
#include "ui/widgets/sprites/UISprite.h"

namespace fizzmere::popups {

using namespace ui;

// A parameter left out keeps what the template has in that place.
void MessageViewBase::ViewLoad(const ViewParameters&)
{
    if (!Parameter(0).IsNone())
        dialog->SetTitle(Parameter(0).ToString());
    if (!Parameter(1).IsNone())
        message->SetText(Parameter(1).ToString());
    if (!Parameter(2).IsNone())
        button0->SetTitle(Parameter(2).ToString());
}

void MessageBoxView::Describe(TypeBuilder<MessageBoxView>& type)
{
    type.Name("MessageBoxView")
        .Base<MessageViewBase>()
        .Field("icon", &MessageBoxView::icon)
        .Field("button1", &MessageBoxView::button1)
        .Method("Button0Clicked", &MessageBoxView::Button0Clicked)
        .Method("Button1Clicked", &MessageBoxView::Button1Clicked);
}

void MessageBoxView::ViewLoad(const ViewParameters& parameters)
{
    // The base sets the message first, because the layout below reads its height.
    MessageViewBase::ViewLoad(parameters);

    const Any secondTitle = Parameter(3);
    button1->Owner()->SetActive(!secondTitle.IsNone());
    if (!secondTitle.IsNone())
        button1->SetTitle(secondTitle.ToString());

    // The template's icon keeps its aspect.
    const Any iconName = Parameter(4);
    icon->Owner()->SetActive(!iconName.IsNone());
    if (!iconName.IsNone())
        icon->SetSpriteName(iconName.ToString());

    // The buttons share their row, and the message takes the room of a missing icon.
    const Weak<UIElement> first = ui::GetElement(*button0);
    // The first button mirrors the second: with that one at x = 80 this one goes to -80, and alone
    // it goes to 0.
    first->SetLocalPosition(
        {secondTitle.IsNone() ? 0 : -button1->Owner()->LocalPosition().x, first->LocalPosition().y});
    // The message's centre lies half of both heights below the icon's. An icon at y = 60 and 40
    // high with a message 100 high gives 60 - 70 = -10; without the icon, half its height is added
    // back, giving 10.
    const float below = icon->Owner()->LocalPosition().y - (icon->Size().y + message->Size().y) / 2;
    message->Element()->SetLocalPosition({0, iconName.IsNone() ? below + icon->Size().y / 2 : below});
}

void NoInternetErrorView::ViewLoad(const ViewParameters& parameters)
{
    // Wrapping is switched on before the base sets the title, and left alone when the template's
    // title stays.
    if (!Parameter(0).IsNone())
        dialog->SetTitleWordWrap(true);
    MessageViewBase::ViewLoad(parameters);
}

void ProgressView::ViewLoad(const ViewParameters&)
{
    title->SetText(Parameter(0).IsNone() ? std::string() : Parameter(0).ToString());
    title->Owner()->SetActive(!title->Text().empty());
}

void RegisterMessageTypes(TypeModule& module)
{
    // These fields are protected; the friend declaration in MessageViewBase lets this function
    // name them.
    module.Add<MessageViewBase>("MessageViewBase")
        .Base<UIView>()
        .Field("dialog", &MessageViewBase::dialog)
        .Field("message", &MessageViewBase::message)
        .Field("button0", &MessageViewBase::button0);
    module.Add<MessageBoxView>();
    module.Add<NoInternetErrorView>("NoInternetErrorView")
        .Base<MessageViewBase>()
        .Method("Dismiss", &NoInternetErrorView::Dismiss);
    module.Add<TutorialMessageView>("TutorialMessageView")
        .Base<UIView>()
        .Method("ButtonDimiss", &TutorialMessageView::ButtonDimiss);
    module.Add<ProgressView>("ProgressView").Base<UIView>().Field("title", &ProgressView::title);
}

} // namespace fizzmere::popups
