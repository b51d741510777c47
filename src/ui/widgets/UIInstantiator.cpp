/*
 * Creates an instance of a template and matches its size with that of the element on this object,
 * in whichever direction a size is known. Even reading the size adds an element if there is none.
 */
#include "ui/widgets/UIInstantiator.h"

#include "core/types/TypeBuilder.h"
#include "ui/widgets/UIElement.h"

namespace fizzmere::ui {

void UIInstantiator::Describe(TypeBuilder<UIInstantiator>& type)
{
    type.Name("UIInstantiator").Base<Instantiator>().Field("shouldStartDisabled", &UIInstantiator::shouldStartDisabled);
}

Weak<UIElement> UIInstantiator::Element() const
{
    return Owner()->GetOrAddComponent<UIElement>();
}

Vector2 UIInstantiator::Size() const
{
    return Element()->Size();
}

void UIInstantiator::SetSize(Vector2 value)
{
    Element()->SetSize(value);
}

void UIInstantiator::CreateInstance()
{
    Instantiator::CreateInstance();
    if (!GetInstance())
        return;
    GetInstance()->SetActive(!shouldStartDisabled);

    const auto placed = GetInstance<UIElement>();
    if (!placed)
        return;
    // Anchored on all sides, the instance keeps its margins and stretches with every later change
    // of the element's size.
    placed->SetSizeFlags(UIAutoSizing::AllCorners);
    if (Element()->SizeIsValid())
        placed->SetSizeAndDoLayout(Size());
    else
        SetSize(placed->Size());
}

} // namespace fizzmere::ui
