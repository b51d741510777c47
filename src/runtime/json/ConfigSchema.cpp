/*
 * Fills and resolves the marks that need more than plain data. Allowed texts come from a given
 * list, a static method or the static members of a class, and child types come from the type
 * registry. The method is called once, when its mark is built, while the other lookups run anew on
 * each call.
 */
#include "runtime/json/ConfigSchema.h"

#include "core/Error.h"
#include "core/types/TypeRegistry.h"
#include "foundation/reflection/AssembliesScanner.h"
#include "runtime/json/JsonAttributes.h"

#include <fmt/format.h>

namespace fizzmere::runtime::schema {

PlatformAttribute::PlatformAttribute(std::vector<Platform> platforms) : platforms(std::move(platforms))
{
    // The parameter has the same name and was moved from, so the check must read the member.
    if (this->platforms.empty())
        throw Error(ErrorKind::Argument, "Amount of platforms can not be 0!");
}

StringEnumAttribute::StringEnumAttribute(const Type& type, std::string_view methodName)
{
    const Callable* method = type.FindMethod(methodName);
    if (!method || !method->IsStatic())
        throw Error(ErrorKind::Argument, fmt::format("{} has no static method {}.", type.FullName(), methodName));
    enums = method->Invoke({}).Get<std::vector<std::string>>();
}

std::vector<std::string> PartialStructEnumAttribute::Values() const
{
    std::vector<std::string> values;
    for (const Member* field : foundation::GetFields(*type, foundation::BindingFlags::Static))
    {
        // A member that holds no text falls back to the empty string and is skipped with the empty
        // ones.
        if (std::string value = field->Get({}).GetOr(std::string()); !value.empty())
            values.push_back(std::move(value));
    }
    return values;
}

std::vector<const Type*> PolymorphismEnabledAttribute::GetChildTypes() const
{
    // Searches the registry that the base type belongs to, and asks for both the type id mark and
    // the inheritance.
    return foundation::AssembliesScanner(foundation::RegistryOf(*type))
        .GetTypes({.hasAttributes = {&TypeOf<JsonTypeAttribute>()}, .inheritsFrom = type});
}

std::vector<std::string> PolymorphismEnabledAttribute::GetChildTypesAsStrings() const
{
    std::vector<std::string> names;
    for (const Type* child : GetChildTypes())
        names.push_back(child->Name());
    return names;
}

} // namespace fizzmere::runtime::schema
