/*
 * Gathers the static members of marked classes into one dictionary of texts and serves them by
 * name. The names of all added classes share that dictionary, so a member name may occur only once
 * among them.
 */
#include "foundation/boot/ConstantsProvider.h"

#include "core/Error.h"
#include "core/types/Type.h"
#include "foundation/reflection/AssembliesScanner.h"

#include <fmt/format.h>

namespace fizzmere::foundation {

Ref<ConstantsProvider> ConstantsProvider::FromConstantsTypes()
{
    auto provider = New<ConstantsProvider>();
    provider->AddConstantRepositories(AssembliesScanner().GetTypes(
        {.assemblyFilter = AssemblyFilter::Runtime, .hasAttributes = {&TypeOf<ConstantsType>()}}));
    return provider;
}

std::string ConstantsProvider::GetConstantValue(std::string_view name) const
{
    // An empty dictionary gets its own error, which separates a provider that was never filled
    // from a misspelt name.
    if (constantsDictionary.empty())
    {
        throw Error(ErrorKind::InvalidOperation,
                    "No constant providers registered. Make sure to invoke method "
                    "ConstantsProvider.AddConstantRepository to add at least one constants type!");
    }
    const auto found = constantsDictionary.find(name);
    if (found == constantsDictionary.end())
        throw Error(ErrorKind::KeyNotFound, fmt::format("Could not find a constant with name {}", name));
    return found->second;
}

void ConstantsProvider::AddConstantRepository(const Type& type)
{
    for (const Member& member : type.OwnMembers())
    {
        if (!member.IsStatic())
            continue;
        // A member without a text is stored as an empty string, so looking it up succeeds instead
        // of throwing.
        const std::string value = member.Get({}).Get<std::optional<std::string>>().value_or("");
        // Adding the same class twice ends here too, as soon as it has one static member.
        if (!constantsDictionary.emplace(member.Name(), value).second)
            throw Error(ErrorKind::DuplicateKey, fmt::format("Two constants are named {}", member.Name()));
    }
}

void ConstantsProvider::AddConstantRepositories(const std::vector<const Type*>& types)
{
    for (const Type* type : types)
        AddConstantRepository(*type);
}

} // namespace fizzmere::foundation
