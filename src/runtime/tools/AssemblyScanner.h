#pragma once

#include "foundation/reflection/AssembliesScanner.h"

namespace fizzmere::runtime {

/// A simpler view of the type registry, for code that wants the game's own module or every type that ships.
class AssemblyScanner
{
public:
    explicit AssemblyScanner(foundation::AssembliesScanner scanner = {}) : assembliesScanner(scanner) {}

    /// The game's own module, or null.
    const TypeModule* GetRuntimeAssembly() const;

    /// The game's own module first, then every package that is neither for the editor nor for tests.
    std::vector<const TypeModule*> IterateEngineAssemblies() const;

    /// All the types of those modules, abstract ones and interfaces too.
    std::vector<const Type*> IterateRuntimeTypes() const;

    /// The concrete implementers of an interface, or the concrete proper subclasses of a class.
    std::vector<const Type*> GetTypesDerivedFrom(const Type& type) const;

private:
    foundation::AssembliesScanner assembliesScanner;
};

} // namespace fizzmere::runtime
