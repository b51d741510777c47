#pragma once

#include <string>
#include <vector>

namespace fizzmere {
class Type;
class TypeRegistry;
} // namespace fizzmere

namespace fizzmere::foundation::di {

/// Selects the types that a container scans. An entry of either list matches anywhere in a name.
struct TypeEnumerator
{
    /// The game's own module and the packages, without their unit tests.
    static TypeEnumerator Default();

    /// In the order of registration.
    std::vector<const Type*> Enumerate(const TypeRegistry& registry) const;

    std::vector<std::string> assemblyWhiteList;
    std::vector<std::string> namespaceBlackList;
};

} // namespace fizzmere::foundation::di
