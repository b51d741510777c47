/*
 * Gives access to the parts of a dialog's frame: the title with its optional shadow, the title's
 * height and the close button. It keeps no copies, so getters read the label and objects directly.
 */
#include "popups/widgets/DialogFrame.h"

#include "core/types/TypeBuilder.h"
#include "ui/input/UIButton.h"
#include "ui/text/UILabel.h"

namespace fizzmere::popups {

namespace {

constexpr float TitleRestingY = 7;

} // namespace

void DialogFrame::Describe(TypeBuilder<DialogFrame>& type)
{
    type.Name("DialogFrame")
        .Base<Component>()
        .Field("titleLabel", &DialogFrame::title)
        .Field("closeButton", &DialogFrame::closeButton)
        .Field("topPivot", &DialogFrame::topPivot)
        .Field("shadowLabel", &DialogFrame::shadowLabel);
}

std::string DialogFrame::Title() const
{
    return title ? title->Text() : std::string();
}

void DialogFrame::SetTitle(const std::string& value)
{
    if (!title)
        return;
    title->SetText(value);
    // The shadow repeats the title's text and has to be written along with it.
    if (shadowLabel)
        shadowLabel->SetText(value);
}

void DialogFrame::SetTitleWordWrap(bool value)
{
    title->SetMultiLine(value);
    if (shadowLabel)
        shadowLabel->SetMultiLine(value);
}

float DialogFrame::TitleOffset() const
{
    // The offset is measured from the resting height of 7: a title at local y 10 has offset 3, and
    // SetTitleOffset(3) puts it back at 10.
    return title ? title->Owner()->LocalPosition().y - TitleRestingY : 0;
}

void DialogFrame::SetTitleOffset(float value)
{
    if (!title)
        return;
    const Vector3 position = title->Owner()->LocalPosition();
    title->Owner()->SetLocalPosition({position.x, value + TitleRestingY, position.z});
}

bool DialogFrame::HasCloseButton() const
{
    return closeButton->Owner()->IsActiveSelf();
}

void DialogFrame::SetHasCloseButton(bool value)
{
    closeButton->Owner()->SetActive(value);
}

void DialogFrame::SetCloseReceiver(Weak<SceneObject> receiver, std::string methodName)
{
    // Receiver and method name form one target and are replaced together.
    closeButton->receiver = std::move(receiver);
    closeButton->methodName = std::move(methodName);
}

} // namespace fizzmere::popups
