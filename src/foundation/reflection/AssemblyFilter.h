#pragma once

#include <string_view>

namespace fizzmere::foundation {

/// Families of type modules ("assemblies"), told apart by name: the game's own module and its "-Editor" twin, and
/// packages named "com.velmoragames.<package>", optionally with ".editor", ".tests" or ".<anything>.tests".
enum class AssemblyFilter
{
    Runtime,
    Editor,
    Production,
    RuntimeTests,
    EditorTests,
    Tests,
    All,
};

inline constexpr std::string_view packageAssemblyPrefix = "com.velmoragames.";

bool IsVelmoraPackageAssembly(std::string_view assemblyName);

/// Qualifiers after a comma are ignored. Throws for a package name of fewer than 3 or more than 5 components.
bool MatchesMultiFilter(std::string_view assemblyName, AssemblyFilter assemblyFilter);

} // namespace fizzmere::foundation
