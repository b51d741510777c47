#pragma once

#include "core/types/TypeBuilder.h"

#include <map>

// The registry of described types, which JSON, configuration, templates and the console read.

namespace fizzmere {

class TypeRegistry;

/// A named, ordered group of types.
class TypeModule
{
public:
    TypeModule(TypeRegistry& registry, std::string name) : registry(&registry), name(std::move(name)) {}

    const std::string& Name() const { return name; }
    const std::vector<const Type*>& Types() const { return types; }
    const TypeRegistry& Registry() const { return *registry; }

    /// Adds classes that have a `static void Describe(TypeBuilder<T>&)`, which begins with Name().
    template <class... T>
    void Add()
    {
        (AddSelfDescribed<T>(), ...);
    }

    /// Adds a type that is described on the spot: an enumeration, a plain record, a class without members.
    template <class T>
    TypeBuilder<T> Add(std::string_view fullName)
    {
        TypeBuilder<T> builder(*this);
        builder.Name(fullName);
        return builder;
    }

    template <class T, class... Bases>
    TypeBuilder<T> AddInterface(std::string_view fullName)
    {
        return Add<T>(fullName).Interface().template Implements<Bases...>();
    }

private:
    friend class TypeBuilderBase;

    template <class T>
    void AddSelfDescribed()
    {
        TypeBuilder<T> builder(*this);
        T::Describe(builder);
        RequireNamed(TypeOf<T>());
    }

    void Enter(const Type& type);
    static void RequireNamed(const Type& type);

    TypeRegistry* registry;
    std::string name;
    std::vector<const Type*> types;
};

/// The described types, by module and by name. It is filled on the main thread at start-up and then frozen, after
/// which any thread may read it. A test may keep types of its own in a private registry.
class TypeRegistry
{
public:
    TypeRegistry() = default;
    TypeRegistry(const TypeRegistry&) = delete;

    static TypeRegistry& Global();

    /// The module of that name, added at the end if it is new.
    TypeModule& Module(std::string_view name);

    /// The module of the game's own classes, as opposed to the reusable packages.
    TypeModule& Game() { return Module(GameModuleName); }
    static constexpr std::string_view GameModuleName = "Fizzmere";

    /// The module of a reusable package: "fibers" gives "com.velmoragames.fibers".
    TypeModule& Package(std::string_view name);

    const std::deque<TypeModule>& Modules() const { return modules; }

    /// By full name, or else by a short name that only one type has. Null when there is none; an error when the
    /// short name is ambiguous.
    const Type* Find(std::string_view name) const;

    /// Fails, naming every case, when a description uses a type that is not registered.
    void Freeze();
    bool IsFrozen() const { return frozen; }

private:
    friend class TypeModule;

    std::deque<TypeModule> modules;
    std::map<std::string_view, const Type*> byFullName;
    std::multimap<std::string_view, const Type*> byShortName;
    bool frozen = false;
};

} // namespace fizzmere
