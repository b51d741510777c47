#pragma once

#include "core/object/Event.h"
#include "engine/scene/Component.h"

namespace fizzmere::ui {

class UILabel;

/// One text of a form. Its label shows a placeholder, at first the template's text, until something is typed.
class InputField : public Component
{
public:
    Event<InputField&> Selected;

    /// The one on this object, unless another was set.
    UILabel& Label();
    void SetLabel(Weak<UILabel> value) { label = std::move(value); }
    const std::string& DefaultValue();
    void SetDefaultValue(std::string value) { defaultValue = std::move(value); }

    const std::string& Text();

    /// Cuts it to the limit.
    void SetText(const std::string& value);

    void Select();
    void Deselect();

    static void Describe(TypeBuilder<InputField>& type);

    std::string id;

    /// 0 or less is no limit.
    int characterLimit = -1;

private:
    void OnSelected() { Selected.Raise(*this); }

    Weak<UILabel> label;
    std::optional<std::string> defaultValue;
};

/// The base of what works on the InputField of its object.
class InputFieldAccessorBase : public Component
{
protected:
    InputField& Field() const;

    /// Without white space at its ends.
    std::string Input() const;
};

class InputSanitizer : public InputFieldAccessorBase
{
public:
    virtual void Sanitize() = 0;
};

/// Trims the text too.
class InputEmojiSanitizer : public InputSanitizer
{
public:
    void Sanitize() override;
};

class InputValidator : public InputFieldAccessorBase
{
public:
    virtual bool IsValid() const = 0;
    virtual std::string GetErrorMessage() const = 0;
};

class InputDefaultOrEmptyValidator : public InputValidator
{
public:
    bool IsValid() const override;
    std::string GetErrorMessage() const override;
};

/// Asks only for an at sign and a full stop.
class InputEmailValidator : public InputValidator
{
public:
    bool IsValid() const override;
    std::string GetErrorMessage() const override;
};

} // namespace fizzmere::ui
