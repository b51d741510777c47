#pragma once

#include "engine/scene/SceneObject.h"

namespace fizzmere::ui {
class UIButton;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::popups {

/// The frame around a popup, with its title and its close button.
class DialogFrame : public Component
{
public:
    std::string Title() const;
    void SetTitle(const std::string& value);

    void SetTitleWordWrap(bool value);

    /// From where the title sits on the ribbon.
    float TitleOffset() const;
    void SetTitleOffset(float value);

    bool HasCloseButton() const;
    void SetHasCloseButton(bool value);
    void SetCloseReceiver(Weak<SceneObject> receiver, std::string methodName);

    static void Describe(TypeBuilder<DialogFrame>& type);

private:
    Weak<ui::UILabel> title;
    Weak<ui::UIButton> closeButton;
    Weak<SceneObject> topPivot;
    Weak<ui::UILabel> shadowLabel;
};

} // namespace fizzmere::popups
