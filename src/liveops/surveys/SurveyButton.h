#pragma once

#include "engine/scene/Component.h"

#include <string>

namespace fizzmere::ui {
class UIButton;
class UILabel;
} // namespace fizzmere::ui

namespace fizzmere::liveops::surveys {

class FontStyleStateHandler;
class SpriteStateHandler;

/// A survey's button: an answer, or Next. Its click calls the receiver's handler with the button as the payload.
class SurveyButton : public Component
{
public:
    std::string LabelText() const;
    void SetLabelText(const std::string& text);

    void Initialize(const std::string& caption, Weak<SceneObject> receiver, std::string handlerName);

    /// The selected or the unselected look.
    void SetActiveVisiualsState(bool active);

    /// Clickable or not.
    void SetActiveButtonState(bool active);
    bool IsClickable() const;

    const Weak<ui::UIButton>& OptionButton() const { return optionButton; }

    static void Describe(TypeBuilder<SurveyButton>& type);

private:
    Weak<SpriteStateHandler> SpriteStates();
    Weak<FontStyleStateHandler> FontStyleStates();

    Weak<ui::UILabel> optionLabel;
    Weak<ui::UIButton> optionButton;
    Weak<SpriteStateHandler> spriteStateHandler;
    Weak<FontStyleStateHandler> fontStyleStateHandler;
};

} // namespace fizzmere::liveops::surveys
