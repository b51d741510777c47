/*
 * Holds one flag and mirrors it in two images, of which the one matching the state is switched on.
 */
#include "user_support/ui/Toggle.h"

#include "core/types/TypeBuilder.h"
#include "ui/input/UIButton.h"
#include "ui/views/ViewParts.h"

namespace fizzmere::user_support {

using ui::SetActive;

void Toggle::SetIsOn(bool value)
{
    on = value;
    ShowState();
}

void Toggle::OnStarted()
{
    // Without a button the state changes only through SetIsOn.
    button = Owner()->GetComponent<ui::UIButton>();
    if (button)
        button->Clicked.Subscribe(this, &Toggle::OnButtonClicked);
    ShowState();
}

void Toggle::OnButtonClicked(ui::UIButton&)
{
    // Flag and images change before the event, so a listener that reads IsOn gets the new state.
    on = !on;
    ShowState();
    Toggled.Raise(*this);
}

void Toggle::ShowState()
{
    SetActive(onImage, on);
    SetActive(offImage, !on);
}

void Toggle::Describe(TypeBuilder<Toggle>& type)
{
    type.Name("UserSupport.Toggle")
        .Base<Component>()
        .Field("onImage", &Toggle::onImage)
        .Field("offImage", &Toggle::offImage)
        .Field("on", &Toggle::on);
}

} // namespace fizzmere::user_support
