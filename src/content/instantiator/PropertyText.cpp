/*
 * Turns override text into a typed value and stores it in a component's property.
 * SetPropertyFromString looks for the exact property type in a table of readers and handles
 * enumerations separately, by kind. The two decimal helpers let the caller replace commas before
 * it passes the text in.
 */
#include "content/instantiator/PropertyText.h"

#include "core/Error.h"
#include "core/text/Numbers.h"
#include "core/text/Text.h"
#include "core/time/DateTime.h"
#include "core/types/Type.h"
#include "engine/scene/Component.h"
#include "runtime/json/ValueEncoders.h"

#include <fmt/format.h>

namespace fizzmere::content {
namespace {

template <class T>
Any ParseLeniently(const std::string& text)
{
    return TryParse<T>(text, NumberStyle::Lenient);
}

Any KeepText(const std::string& text)
{
    return text;
}

/// A reader gives none for a text that does not parse.
struct Reader
{
    const Type& (*type)();
    Any (*read)(const std::string&);
};

// A type that has no row here and is no enumeration makes SetPropertyFromString return false.
constexpr Reader readers[] = {
    {TypeOf<std::string>, KeepText},
    {TypeOf<std::optional<std::string>>, KeepText},
    {TypeOf<std::int32_t>, ParseLeniently<std::int32_t>},
    {TypeOf<std::uint32_t>, ParseLeniently<std::uint32_t>},
    {TypeOf<std::int64_t>, ParseLeniently<std::int64_t>},
    {TypeOf<double>, ParseLeniently<double>},
    {TypeOf<float>, ParseLeniently<float>},
    {TypeOf<bool>, [](const std::string& text) { return Any(TryParseBool(text)); }},
    {TypeOf<DateTime>, [](const std::string& text) { return Any(DateTime::TryParse(text)); }},
    {TypeOf<Color>, [](const std::string& text) { return Any(runtime::StringToColor(text)); }},
};

Any ParseEnumeration(const Type& type, const std::string& text)
{
    // A number is taken as the enumeration's value directly; only other text is read as names.
    if (const auto number = TryParse<std::int64_t>(text))
        return type.FromInteger(*number);

    std::int64_t flags = 0;
    for (const std::string& name : Split(text, ','))
    {
        const Enumerator* enumerator = type.FindEnumerator(Trim(name));
        if (!enumerator)
            throw Error(ErrorKind::Argument, fmt::format("\"{}\" is no member of {}", name, type.FullName()));
        // Names combine as flags: if A is 1 and C is 4, "A, C" gives 5. An unknown name throws
        // before the property is touched.
        flags |= enumerator->value;
    }
    return type.FromInteger(flags);
}

} // namespace

bool SetPropertyFromString(Component& component, const Member& property, const std::string& text)
{
    const Type& type = property.GetType();
    const Reader* reader = std::ranges::find_if(readers, [&](const Reader& each) { return each.type() == type; });
    const bool isEnumeration = type.Kind() == TypeKind::Enumeration;
    if (reader == std::end(readers) && !isEnumeration)
        return false;

    // The enumeration test comes first because the reader may be the end of the table in that
    // case.
    const Any value = isEnumeration ? ParseEnumeration(type, text) : reader->read(text);
    if (!value.IsNone())
        property.Set(ValueRef::Of(component), value);
    // Also true when nothing was set, so the caller does not mistake unreadable text for an
    // unsupported type.
    return true;
}

bool IsPropertyADecimalNumber(const Member& property)
{
    const Type& declared = property.GetType();
    // An optional counts by the type it holds.
    const Type& type = declared.Kind() == TypeKind::Optional ? declared.Element() : declared;
    return type == TypeOf<float>() || type == TypeOf<double>();
}

std::string SanitizeDecimalNumber(std::string_view text)
{
    // Replaces every comma: "2,5" becomes "2.5", but "1,000" becomes "1.000", which is one. The
    // text must not group thousands with commas.
    return ReplaceAll(text, ",", ".");
}

} // namespace fizzmere::content
