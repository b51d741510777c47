/*
 * Keeps a form field's text in its label, which doubles as the placeholder, and lets sanitizers
 * and validators reach that text through a shared base. Reads and writes go through Label(), which
 * finds the label and remembers the placeholder before anything can overwrite it.
 */
#include "ui/forms/InputField.h"

#include "content/localization/L.h"
#include "core/text/Text.h"
#include "core/text/Unicode.h"
#include "core/types/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "runtime/tools/StringExtensions.h"
#include "ui/text/UILabel.h"

namespace fizzmere::ui {

void InputField::Describe(TypeBuilder<InputField>& type)
{
    type.Name("InputField")
        .Base<Component>()
        .Field("Id", &InputField::id)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("label", &InputField::label)
        .Field("defaultValue", &InputField::defaultValue)
        .Method("OnSelected", &InputField::OnSelected);
}

UILabel& InputField::Label()
{
    if (!label)
        label = Owner()->GetComponent<UILabel>();
    // Taken once, at the first use. A default set earlier is kept, even an empty one, because the
    // optional then holds a value.
    if (!defaultValue)
        defaultValue = label->Text();
    return *label;
}

const std::string& InputField::DefaultValue()
{
    // Called for its side effect: without it the optional could still be empty below.
    Label();
    return *defaultValue;
}

const std::string& InputField::Text()
{
    return Label().Text();
}

void InputField::SetText(const std::string& value)
{
    // The limit counts UTF-16 units, not bytes, so a character outside the basic plane uses up
    // two.
    Label().SetText(characterLimit > 0 ? CutToUtf16Length(value, characterLimit) : value);
}

void InputField::Select()
{
    // Text typed to match the placeholder exactly counts as the placeholder, and is cleared here
    // too.
    if (Text() == DefaultValue())
        Label().SetText("");
}

void InputField::Deselect()
{
    if (Text().empty())
        Label().SetText(DefaultValue());
}

InputField& InputFieldAccessorBase::Field() const
{
    return *Owner()->GetComponent<InputField>();
}

std::string InputFieldAccessorBase::Input() const
{
    return Trim(Field().Text());
}

void InputEmojiSanitizer::Sanitize()
{
    Field().SetText(runtime::StringUtils::StripEmojis(Input()));
}

bool InputDefaultOrEmptyValidator::IsValid() const
{
    return !Input().empty() && Input() != Field().DefaultValue();
}

std::string InputDefaultOrEmptyValidator::GetErrorMessage() const
{
    return Field().DefaultValue() + L::Get(" cannot be empty");
}

bool InputEmailValidator::IsValid() const
{
    return Input().find('@') != std::string::npos && Input().find('.') != std::string::npos;
}

std::string InputEmailValidator::GetErrorMessage() const
{
    return "'" + Input() + "' " + L::Get("Is not a valid email address");
}

} // namespace fizzmere::ui
