/*
 * Sorts modules into families by name alone and tests the family against a filter. FamilyOf finds
 * at most one of the four basic families, and MatchesMultiFilter compares it with the filter,
 * spelling out the combined ones. A name without a family matches no filter, not even All.
 */
#include "foundation/reflection/AssemblyFilter.h"

#include "core/Error.h"
#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"

#include <fmt/format.h>

namespace fizzmere::foundation {
namespace {

using enum AssemblyFilter;

/// Runtime, Editor, RuntimeTests or EditorTests; nothing for a module outside these.
std::optional<AssemblyFilter> FamilyOf(std::string_view assemblyName)
{
    // Without a comma find returns npos, and substr then takes the whole name.
    const std::string_view simpleName = assemblyName.substr(0, assemblyName.find(','));
    if (simpleName == TypeRegistry::GameModuleName)
        return Runtime;
    if (simpleName == fmt::format("{}-Editor", TypeRegistry::GameModuleName))
        return Editor;
    if (!IsVelmoraPackageAssembly(simpleName))
        return std::nullopt;

    // The prefix accounts for two components and the package for the third. A package map with
    // ".tests" has 4 and is RuntimeTests; with ".editor.tests" it has 5 and is EditorTests,
    // whatever the fourth component says.
    const std::vector<std::string> components = Split(simpleName, '.');
    if (components.size() < 3 || components.size() > 5)
        throw Error(fmt::format("Wrong number of components for assembly {}", assemblyName));
    if (components.size() == 3)
        return Runtime;
    if (components.back() == "tests")
        return components.size() == 4 ? RuntimeTests : EditorTests;
    if (components.back() == "editor" && components.size() == 4)
        return Editor;
    // Left over are names of four components with another ending and names of five that do not end
    // in "tests".
    return std::nullopt;
}

} // namespace

bool IsVelmoraPackageAssembly(std::string_view assemblyName)
{
    return assemblyName.starts_with(packageAssemblyPrefix);
}

bool MatchesMultiFilter(std::string_view assemblyName, AssemblyFilter assemblyFilter)
{
    const auto family = FamilyOf(assemblyName);
    switch (assemblyFilter)
    {
    case Runtime:
    case Editor:
    case RuntimeTests:
    case EditorTests: return family == assemblyFilter;
    case Production: return family == Runtime || family == Editor;
    case Tests: return family == RuntimeTests || family == EditorTests;
    case All: return family.has_value();
    }
    // Every enumerator returns above, so only a number cast to the enum gets here.
    throw Error(ErrorKind::ArgumentOutOfRange, fmt::format("assemblyFilter: {}", static_cast<int>(assemblyFilter)));
}

} // namespace fizzmere::foundation
