/*
 * Runs several input fields through one KeyboardHandler. When a field raises Selected it becomes
 * the current one and the keyboard opens with its text; what the handler then reports is written
 * back into that field, and Done also raises Submit. Validation is a separate path: sanitizers
 * rewrite the texts, then the validators on each field's object judge them.
 */
#include "ui/forms/InputFieldsForm.h"

#include "core/types/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "ui/forms/KeyboardHandler.h"

namespace fizzmere::ui {

namespace {

void Sanitize(const Weak<InputField>& field)
{
    for (const Weak<InputSanitizer>& sanitizer : field->Owner()->GetComponents<InputSanitizer>())
        sanitizer->Sanitize();
}

bool IsValid(const Weak<InputField>& field)
{
    // True for an empty list, so a field without validators is valid.
    return std::ranges::all_of(field->Owner()->GetComponents<InputValidator>(),
                               [](const Weak<InputValidator>& validator) { return validator->IsValid(); });
}

} // namespace

void RegisterFormTypes(TypeModule& module)
{
    module.Add<InputField>();
    module.Add<InputEmojiSanitizer>("InputEmojiSanitizer").Base<Component>();
    module.Add<InputDefaultOrEmptyValidator>("InputDefaultOrEmptyValidator").Base<Component>();
    module.Add<InputEmailValidator>("InputEmailValidator").Base<Component>();
    module.Add<InputFieldsForm>("InputFieldsForm").Base<Component>().Field("fields", &InputFieldsForm::fields);
    module.Add<KeyboardHandler>("KeyboardHandler")
        .Base<Component>()
        .Field("multiline", &KeyboardHandler::multiline)
        .Field("characterLimit", &KeyboardHandler::characterLimit);
}

void InputFieldsForm::SetFieldValues(const Values& values)
{
    // A value that is present but empty is still written, and empties the field.
    for (const Weak<InputField>& field : fields)
        if (const auto value = values.find(field->id); value != values.end())
            field->SetText(value->second);
}

InputFieldsForm::Values InputFieldsForm::GetValues() const
{
    Values values;
    // If two fields share an id, the later one's text wins.
    for (const Weak<InputField>& field : fields)
        values[field->id] = field->Text();
    return values;
}

bool InputFieldsForm::IsInputValid()
{
    // All fields are sanitized before the first is judged, because all_of stops at the first
    // invalid one and would leave those after it untouched.
    std::ranges::for_each(fields, Sanitize);
    return std::ranges::all_of(fields, IsValid);
}

bool InputFieldsForm::IsInputValid(std::string_view id)
{
    // Takes the first field with this id; an unknown id counts as invalid.
    const auto field = std::ranges::find_if(fields, [&](const Weak<InputField>& other) { return other->id == id; });
    if (field == fields.end())
        return false;
    Sanitize(*field);
    return IsValid(*field);
}

std::string InputFieldsForm::GetErrorMessage() const
{
    std::string message;
    for (const Weak<InputField>& field : fields)
        for (const Weak<InputValidator>& validator : field->Owner()->GetComponents<InputValidator>())
            if (!validator->IsValid())
                message += validator->GetErrorMessage() + '\n';
    return message;
}

void InputFieldsForm::OnStarted()
{
    // Done once at the start, so a field put into the list later is not subscribed here.
    for (const Weak<InputField>& field : fields)
        field->Selected.Subscribe(this, &InputFieldsForm::FieldSelected);

    keyboardHandler = Owner()->GetOrAddComponent<KeyboardHandler>();
    keyboardHandler->multiline = false;
    keyboardHandler->Input.Subscribe(this, &InputFieldsForm::SetCurrentSelectedInputText);
    // Cancelling keeps what was typed; it just raises no Submit.
    keyboardHandler->Cancelled.Subscribe(this, &InputFieldsForm::SetCurrentSelectedInputText);
    // The field is written before Submit is raised, so a listener that calls GetValues gets the
    // final text.
    keyboardHandler->Done.Subscribe(this, [this](const std::string& input) {
        SetCurrentSelectedInputText(input);
        Submit.Raise(input);
    });
}

void InputFieldsForm::FieldSelected(InputField& field)
{
    // Comes before Select, so that choosing the same empty field again puts its placeholder back
    // and then clears it.
    if (currentSelected)
        currentSelected->Deselect();
    currentSelected = &field;
    field.Select();
    // Show builds the keyboard from the limit and the text, so both this and Select must come
    // first; otherwise the keyboard would open with the placeholder as its text.
    keyboardHandler->characterLimit = field.characterLimit;
    keyboardHandler->Show(field.Text());
    Selected.Raise();
}

void InputFieldsForm::SetCurrentSelectedInputText(const std::string& input)
{
    if (!currentSelected)
        return;
    // Compared before the write, as the handler reports its text every frame, even when nothing
    // was typed.
    const bool changed = currentSelected->Text() != input;
    currentSelected->SetText(input);
    if (changed)
        InputChanged.Raise(input);
}

} // namespace fizzmere::ui
