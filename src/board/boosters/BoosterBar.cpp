/*
 * Builds one button per booster under a flow layout and turns taps on them into the
 * BoosterActivated event. The list of buttons is what the lookups, the enabling and the forced
 * amounts all work on, so they reach only what the latest build made. A second list remembers the
 * buttons that have to stay disabled when the others are enabled again.
 */
#include "board/boosters/BoosterBar.h"

#include "board/boosters/BoosterManagerBase.h"
#include "board_view/systems/BoosterButton.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "ui/input/UIButton.h"
#include "ui/widgets/UIElement.h"
#include "ui/widgets/layouts/UIFlowLayout.h"

#include <fmt/format.h>

#include <algorithm>

namespace fizzmere::board {

using board_view::BoosterButton;

void BoosterBar::Describe(TypeBuilder<BoosterBar>& type)
{
    type.Name("BoosterBar")
        .Base<Component>()
        .Field("layoutArea", &BoosterBar::layoutArea)
        .Field("buttonTemplate", &BoosterBar::buttonTemplate)
        .Method("ButtonClicked", &BoosterBar::ButtonClicked);
}

void BoosterBar::Initialize()
{
    Initialize(BoosterManagerBase::Instance()->GetUnlockedBoosters());
}

void BoosterBar::Initialize(const std::vector<InventoryItem>& boosters)
{
    // The layout runs last, so that it places the new buttons and not the old ones.
    BuildButtons(boosters);
    layoutArea->Layout();
}

void BoosterBar::BuildButtons(const std::vector<InventoryItem>& boosters)
{
    // The old buttons last until the end of the frame, and must take no room meanwhile.
    for (const Weak<SceneObject>& child : layoutArea->Owner()->Children())
    {
        child->SetActive(false);
        child->Destroy();
    }

    buttons.clear();
    for (const InventoryItem& booster : boosters)
        AddButton(booster);
}

void BoosterBar::AddButton(const InventoryItem& booster)
{
    const Weak<BoosterButton> button = Instantiate(buttonTemplate, layoutArea->Owner());
    // The count is read before the button joins the list, so the names run from "Button 0".
    button->Owner()->SetName(fmt::format("Button {}", buttons.size()));
    button->Owner()->SetLayerRecursively(Owner()->Layer());
    button->Owner()->SetLocalPosition({});
    button->SetBoosterId(booster);

    const Weak<ui::UIButton> input = button->Owner()->GetComponent<ui::UIButton>();
    // The tap finds its handler by name: this string has to match the one that Describe registers
    // for ButtonClicked.
    input->receiver = Owner();
    input->methodName = "ButtonClicked";
    input->SetPayload(Any(booster));
    buttons.push_back(button);
}

void BoosterBar::AlignButtonsToElement(const ui::UIElement& element, bool center)
{
    // The centring and the new parent are set before the call that lays out, since that call works
    // with both.
    layoutArea->center = center;
    layoutArea->Owner()->SetParent(element.Owner(), Keep::Local);
    layoutArea->Owner()->SetLocalPosition({});
    ui::GetElement(*layoutArea)->SetSizeAndDoLayout(element.Size());
}

void BoosterBar::ButtonClicked(const ui::UIEvent& event)
{
    // The booster is read from the button that sent the event, not from the payload. A disabled
    // button's tap ends here without an event.
    const Weak<BoosterButton> button = event.sender->GetComponent<BoosterButton>();
    if (!button->Disabled())
        BoosterActivated.Raise(InventoryItem(button->BoosterId()), button->Free());
}

Weak<BoosterButton> BoosterBar::FindButton(const InventoryItem& booster) const
{
    // Compares the items' values and takes the first match.
    const auto found =
        std::ranges::find_if(buttons, [&](const auto& button) { return button->BoosterId() == booster.value; });
    return found != buttons.end() ? *found : nullptr;
}

void BoosterBar::DisableAllButtons(const InventoryItem& spared)
{
    for (const Weak<BoosterButton>& button : buttons)
    {
        // The spared button is only passed over: if it was disabled before, it stays so.
        if (button->BoosterId() != spared.value)
            button->SetDisabled(true);
    }
}

void BoosterBar::EnableAllButtons()
{
    for (const Weak<BoosterButton>& button : buttons)
    {
        // Sets the state both ways, and does not only enable. With three buttons of which the
        // second is in `disabledButtons`, they get false, true and false.
        button->SetDisabled(std::ranges::count(disabledButtons, button) > 0);
        button->SetFree(false);
    }
}

void BoosterBar::DisableButtonWithBoosterId(const InventoryItem& booster)
{
    // Without a button for the booster nothing is remembered, so call this after the buttons are
    // built. A repeated call adds a second entry, which changes nothing, as EnableAllButtons only
    // asks whether there is one.
    if (const Weak<BoosterButton> button = FindButton(booster))
    {
        disabledButtons.push_back(button);
        button->SetDisabled(true);
    }
}

Weak<SceneObject> BoosterBar::TryGetTransformTarget(const InventoryItem& item) const
{
    const Weak<BoosterButton> button = FindButton(item);
    return button ? button->Owner() : nullptr;
}

Weak<ui::UILabel> BoosterBar::TryGetAmountLabel(const InventoryItem& item) const
{
    const Weak<BoosterButton> button = FindButton(item);
    return button ? button->amountLabel : nullptr;
}

void BoosterBar::DisableInventoryListeners()
{
    // Affects the buttons present now; ReEnableInventoryListeners undoes it on those present then.
    for (const Weak<BoosterButton>& button : buttons)
        button->EnableForcedAmounts();
}

void BoosterBar::ReEnableInventoryListeners()
{
    for (const Weak<BoosterButton>& button : buttons)
        button->DisableForcedAmounts();
}

} // namespace fizzmere::board
