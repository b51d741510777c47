#pragma once

#include <string>
#include <string_view>

namespace fizzmere {
class Component;
class Member;
} // namespace fizzmere

// How the text of an override becomes the value of a property.
namespace fizzmere::content {

/// False, with nothing set, unless the property is a text, number, truth value, date, colour or enumeration.
/// A text that does not parse leaves the property as it is, but throws for an enumeration.
bool SetPropertyFromString(Component& component, const Member& property, const std::string& text);

bool IsPropertyADecimalNumber(const Member& property);

/// Turns decimal commas into points.
std::string SanitizeDecimalNumber(std::string_view text);

} // namespace fizzmere::content
