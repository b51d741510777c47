/*
 * Collects the types of the modules whose names match the white list, except those whose
 * namespaces match the black list.
 */
#include "foundation/di/TypeEnumerator.h"

#include "core/text/Text.h"
#include "core/types/TypeRegistry.h"

#include <algorithm>

namespace fizzmere::foundation::di {

namespace {

bool ContainsAny(std::string_view name, const std::vector<std::string>& entries)
{
    // An empty list matches nothing, so an empty white list selects no types and an empty black
    // list excludes none.
    return std::ranges::any_of(entries, [name](const std::string& entry) { return ContainsText(name, entry); });
}

} // namespace

TypeEnumerator TypeEnumerator::Default()
{
    return {{std::string(TypeRegistry::GameModuleName), "com.velmora"}, {".UnitTest"}};
}

std::vector<const Type*> TypeEnumerator::Enumerate(const TypeRegistry& registry) const
{
    std::vector<const Type*> types;
    for (const TypeModule& module : registry.Modules())
    {
        // The module's name decides first; namespaces are looked at only in modules that pass.
        if (!ContainsAny(module.Name(), assemblyWhiteList))
            continue;
        std::ranges::copy_if(module.Types(), std::back_inserter(types),
                             [this](const Type* type) { return !ContainsAny(type->Namespace(), namespaceBlackList); });
    }
    return types;
}

} // namespace fizzmere::foundation::di
