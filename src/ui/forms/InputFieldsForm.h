#pragma once

#include "ui/forms/InputField.h"

#include <map>

namespace fizzmere {
class TypeModule;
}

namespace fizzmere::ui {

class KeyboardHandler;

/// Several input fields that share the KeyboardHandler of this object. On Submit its owner validates and reads them.
class InputFieldsForm : public Component
{
public:
    using Values = std::map<std::string, std::string>;

    Event<> Selected;
    Event<const std::string&> InputChanged;
    Event<const std::string&> Submit;

    /// By id. Fields that are not named stay as they are.
    void SetFieldValues(const Values& values);

    /// A field that was left alone gives its placeholder.
    Values GetValues() const;

    // Both sanitize first.
    bool IsInputValid();
    bool IsInputValid(std::string_view id);

    /// A line for each complaint.
    std::string GetErrorMessage() const;

    std::vector<Weak<InputField>> fields;

private:
    void OnStarted() override;
    void FieldSelected(InputField& field);
    void SetCurrentSelectedInputText(const std::string& input);

    Weak<KeyboardHandler> keyboardHandler;
    Weak<InputField> currentSelected;
};

void RegisterFormTypes(TypeModule& module);

} // namespace fizzmere::ui
